#include "barcode_input.h"

#include "core/barcode/barcode_settings.h"
#include "core/barcode/hardware_keyboard.h"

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

std::unique_ptr<BarcodeInput> BarcodeInput::attach(PageCheck isPageCurrent, QQuickItem *scanField, ScanHandler onScan,
                                                   std::unique_ptr<BarcodeClock> clock)
{
    auto input = std::make_unique<BarcodeInput>(std::move(isPageCurrent), scanField, std::move(onScan), std::move(clock));
    input->resume();
    return input;
}

BarcodeInput::BarcodeInput(PageCheck isPageCurrent, QQuickItem *scanField, ScanHandler onScan,
                           std::unique_ptr<BarcodeClock> clock, QObject *parent)
    : QObject(parent)
    , m_isPageCurrent(std::move(isPageCurrent))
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
    HardwareKeyboard::instance().addHandler(this, [this](const QKeyEvent &event) { return handleKey(event); });
    m_attached = true;
}

void BarcodeInput::pause()
{
    if (!m_attached)
        return;
    HardwareKeyboard::instance().removeHandler(this);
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

void BarcodeInput::setClock(std::unique_ptr<BarcodeClock> clock)
{
    if (!clock)
        return;
    m_clock->cancel();
    m_clock = std::move(clock);
}

bool BarcodeInput::handleKey(const QKeyEvent &event)
{
    if (!BarcodeSettings::wedgeEnabled || event.isAutoRepeat())
        return false;
    const bool terminator = isTerminator(event.key());
    const QString text = event.text();
    if (!terminator && text.isEmpty())
        return false;
    const qint64 now = m_clock->nowMs();

    if (!m_enabled) {
        // Nothing is buffered while the screen waits. A burst running now is missing its head,
        // so what comes of it later is not a code; one that ends now was dropped whole.
        m_clock->cancel();
        m_buffer.clear();
        m_headlessBurst = !terminator;
        m_lastKeyAtMs = now;
        return false;
    }
    if (m_headlessBurst) {
        if (now - m_lastKeyAtMs < scannerKeyGapMs) {
            // The scanner is still typing the burst that began while the screen waited: none
            // of it reaches a field, its end included.
            m_lastKeyAtMs = now;
            m_headlessBurst = !terminator;
            return true;
        }
        m_headlessBurst = false;
    }

    if (terminator) {
        m_clock->cancel();
        const bool scannerEnded = now - m_lastKeyAtMs < scannerKeyGapMs
                                  && m_buffer.size() - m_scannerRunStart >= minAutoFlushLength;
        return flushBuffer(scannerEnded);
    }

    if (now - m_lastKeyAtMs > burstGapMs || m_buffer.size() >= maxBurstLength)
        m_buffer.clear();
    // A pause no scanner makes starts a new run of keys: the run that can be a scan.
    if (m_buffer.isEmpty() || now - m_lastKeyAtMs >= scannerKeyGapMs)
        beginScannerRun();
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

void BarcodeInput::beginScannerRun()
{
    m_scannerRunStart = int(m_buffer.size());
    m_typedInto = {};
    if (!m_scansFromAnyField)
        return;
    // Read before the key reaches the field: the text the field gets back if the run is a scan.
    if (QQuickItem *field = otherTextFieldInFocus()) {
        m_typedInto.field = field;
        m_typedInto.text = field->property("text").toString();
        m_typedInto.selectionStart = field->property("selectionStart").toInt();
        m_typedInto.selectionEnd = field->property("selectionEnd").toInt();
        m_typedInto.cursorPosition = field->property("cursorPosition").toInt();
    }
}

void BarcodeInput::giveBackTypedText()
{
    QQuickItem *field = m_typedInto.field;
    if (!field)
        return;
    field->setProperty("text", m_typedInto.text);
    if (m_typedInto.selectionStart != m_typedInto.selectionEnd) {
        // The same selection, with the cursor at the end it was at.
        int from = m_typedInto.selectionStart;
        int to = m_typedInto.selectionEnd;
        if (m_typedInto.cursorPosition == from)
            std::swap(from, to);
        QMetaObject::invokeMethod(field, "select", Q_ARG(int, from), Q_ARG(int, to));
    } else {
        field->setProperty("cursorPosition", m_typedInto.cursorPosition);
    }
    m_typedInto = {};
}

bool BarcodeInput::flushBuffer(bool scannerEnded)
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
    if (otherTextFieldInFocus()) {
        // Typing in that field, unless the scanner typed it there on a screen that takes that;
        // keys typed by hand before the scanner's run stay the field's.
        if (!m_scansFromAnyField || !scannerEnded)
            return false;
        giveBackTypedText();
        emitCode(BarcodeEvent::wedge, burst.mid(m_scannerRunStart));
        return true;
    }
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

QQuickItem *BarcodeInput::otherTextFieldInFocus() const
{
    QQuickWindow *window = m_scanField ? m_scanField->window() : nullptr;
    if (!window)
        window = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow());
    if (!window)
        return nullptr;
    QQuickItem *focus = window->activeFocusItem();
    if (!focus || focus == window->contentItem())
        return nullptr;
    if (m_scanField && (focus == m_scanField || m_scanField->isAncestorOf(focus)))
        return nullptr;
    for (QQuickItem *item = focus; item; item = item->parentItem()) {
        if (isEditableText(item))
            return item;
    }
    return nullptr;
}

bool BarcodeInput::isRouteCurrent() const
{
    return !m_isPageCurrent || m_isPageCurrent();
}

} // namespace quelmar
