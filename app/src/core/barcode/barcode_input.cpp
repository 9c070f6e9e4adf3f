#include "barcode_input.h"

#include "app/app_context.h"
#include "app/screen_state.h"
#include "core/barcode/barcode_settings.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickWindow>

namespace quelmar {

namespace {

bool isTerminator(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab;
}

bool isEditableText(const QQuickItem *item)
{
    return (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        && !item->property("readOnly").toBool();
}

} // namespace

std::unique_ptr<BarcodeInput> BarcodeInput::attach(ScreenState *screen, QQuickItem *scanField, ScanHandler onScan,
                                                   std::unique_ptr<BarcodeClock> clock)
{
    auto input = std::make_unique<BarcodeInput>(screen, scanField, std::move(onScan), std::move(clock));
    input->resume();
    return input;
}

BarcodeInput::BarcodeInput(ScreenState *screen, QQuickItem *scanField, ScanHandler onScan,
                           std::unique_ptr<BarcodeClock> clock, QObject *parent)
    : QObject(parent)
    , m_screen(screen)
    , m_scanField(scanField)
    , m_onScan(std::move(onScan))
    , m_clock(clock ? std::move(clock) : std::make_unique<SystemBarcodeClock>())
{
}

BarcodeInput::~BarcodeInput()
{
    dispose();
}

void BarcodeInput::resume()
{
    if (m_attached)
        return;
    if (auto *app = QCoreApplication::instance())
        app->installEventFilter(this);
    m_attached = true;
}

void BarcodeInput::pause()
{
    if (!m_attached)
        return;
    if (auto *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    m_attached = false;
    m_clock->cancel();
    m_buffer.clear();
}

void BarcodeInput::dispose()
{
    pause();
    m_clock->cancel();
}

void BarcodeInput::setScanField(QQuickItem *field)
{
    if (m_scanField == field)
        return;
    m_scanField = field;
    Q_EMIT scanFieldChanged();
}

void BarcodeInput::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
}

bool BarcodeInput::eventFilter(QObject *watched, QEvent *event)
{
    // A key event reaches the window first and is then sent on to the focused item; taking
    // it at the window sees each key once and, when handled, keeps it from every item.
    if (event->type() == QEvent::KeyPress && watched->isWindowType())
        return handleKey(static_cast<const QKeyEvent &>(*event));
    return QObject::eventFilter(watched, event);
}

bool BarcodeInput::handleKey(const QKeyEvent &event)
{
    if (!m_enabled || !BarcodeSettings::wedgeEnabled || event.isAutoRepeat())
        return false;

    if (isTerminator(event.key())) {
        m_clock->cancel();
        return flushBuffer();
    }

    const QString text = event.text();
    if (text.isEmpty())
        return false;

    const qint64 now = m_clock->nowMs();
    if (now - m_lastKeyAtMs > burstGapMs || m_buffer.size() >= maxBurstLength)
        m_buffer.clear();
    m_buffer += text;
    m_lastKeyAtMs = now;

    m_clock->cancel();
    if (fieldText().isEmpty() && m_buffer.size() >= minAutoFlushLength) {
        QPointer self(this);
        m_clock->startOneShot(autoFlushMs, [self] {
            if (self)
                self->flushBuffer();
        });
    }
    // The character goes on to whatever has the focus: a scanner typing into the focused
    // scan field fills the field as well as the buffer.
    return false;
}

bool BarcodeInput::flushBuffer()
{
    const QString field = fieldText();
    const QString burst = m_buffer;
    m_buffer.clear();

    if (m_debugListener) {
        if (burst.isEmpty())
            return false;
        emitCode(BarcodeEvent::wedge, burst);
        return true;
    }
    // The scanner typed into the focused field, whose text is then complete.
    if (!field.isEmpty()) {
        emitCode(BarcodeEvent::wedge, field);
        return true;
    }
    if (burst.isEmpty())
        return false;
    if (isOtherTextFieldFocused())
        return false;
    emitCode(BarcodeEvent::wedge, burst);
    return true;
}

void BarcodeInput::submitManual()
{
    const QString text = fieldText();
    if (!text.trimmed().isEmpty())
        emitCode(BarcodeEvent::manual, text);
}

void BarcodeInput::feedCameraResult(const QString &code)
{
    if (!code.isEmpty())
        emitCode(BarcodeEvent::camera, code);
}

std::optional<QString> BarcodeInput::normalize(const QString &raw)
{
    QString kept;
    kept.reserve(raw.size());
    for (const QChar c : raw) {
        if (c.unicode() >= 32)
            kept.append(c);
    }
    kept = kept.trimmed();
    if (kept.isEmpty())
        return std::nullopt;
    return kept;
}

void BarcodeInput::emitCode(const QString &source, const QString &raw)
{
    const std::optional<QString> code = normalize(raw);
    if (m_debugListener) {
        // Copied: the listener may clear itself.
        const DebugListener listener = m_debugListener;
        listener(BarcodeEvent{source, code});
        return;
    }
    if (!m_enabled || !code || !isRouteCurrent())
        return;

    const qint64 now = m_clock->nowMs();
    // One physical scan arriving twice, once per source; the same source twice is two scans.
    if (m_lastCode == code && m_lastSource != source && now - m_lastEmitAtMs < crossSourceDuplicateMs)
        return;
    m_lastCode = code;
    m_lastSource = source;
    m_lastEmitAtMs = now;
    if (m_onScan)
        m_onScan(*code);
}

QString BarcodeInput::fieldText() const
{
    return m_scanField ? m_scanField->property("text").toString() : QString();
}

bool BarcodeInput::isOtherTextFieldFocused() const
{
    QQuickWindow *window = m_scanField ? m_scanField->window() : nullptr;
    if (!window)
        window = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow());
    if (!window)
        return false;
    QQuickItem *focus = window->activeFocusItem();
    if (!focus || focus == window->contentItem())
        return false;
    if (m_scanField && (focus == m_scanField || m_scanField->isAncestorOf(focus)))
        return false;
    for (QQuickItem *item = focus; item; item = item->parentItem()) {
        if (isEditableText(item))
            return true;
    }
    return false;
}

bool BarcodeInput::isRouteCurrent() const
{
    // A screen that cannot be looked up counts as current.
    if (!m_screen || !m_screen->hasContext() || !m_screen->context().navigatorPtr())
        return true;
    return m_screen->isCurrent();
}

} // namespace quelmar
