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

bool isModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

bool isEditableText(const QQuickItem *item)
{
    return (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        && !item->property("readOnly").toBool();
}

/** The editable text that @p item is or lies inside; none otherwise. */
QQuickItem *editableTextOf(QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (isEditableText(item))
            return item;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<BarcodeInput> BarcodeInput::attach(PagePlaceOf pagePlaceOf, QQuickItem *scanField, ScanHandler onScan,
                                                   std::unique_ptr<BarcodeClock> clock)
{
    auto input = std::make_unique<BarcodeInput>(std::move(pagePlaceOf), scanField, std::move(onScan), std::move(clock));
    input->resume();
    return input;
}

BarcodeInput::BarcodeInput(PagePlaceOf pagePlaceOf, QQuickItem *scanField, ScanHandler onScan,
                           std::unique_ptr<BarcodeClock> clock, QObject *parent)
    : QObject(parent)
    , m_pagePlaceOf(std::move(pagePlaceOf))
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
    m_clock->cancel(BarcodeClock::Timer::heldKey);
    m_heldKey.reset();
    m_buffer.clear();
    m_run = {};
}

void BarcodeInput::dispose()
{
    pause();
    m_clock->cancel();
    m_clock->cancel(BarcodeClock::Timer::heldKey);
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
    // Busy on or off: a burst running across it is not one whole scan.
    interrupt();
    m_enabled = enabled;
    Q_EMIT enabledChanged();
}

void BarcodeInput::setClock(std::unique_ptr<BarcodeClock> clock)
{
    if (!clock)
        return;
    m_clock->cancel();
    m_clock->cancel(BarcodeClock::Timer::heldKey);
    m_clock = std::move(clock);
}

bool BarcodeInput::handleKey(const QKeyEvent &event)
{
    // Auto-repeated presses count like any other: the X11 plug-in reports the second of two
    // equal keys that a scanner sends back to back as a repeat, and the field takes it anyway.
    // A modifier (the scanner's Shift, a person's Alt+Shift to change the layout) neither belongs
    // to a burst nor ends one.
    if (isModifier(event.key()))
        return false;
    const qint64 keyAt = m_clock->keyTimeMs(event);
    // A key kept back is settled before the key after it is taken, so the page hears both in order.
    if (m_heldKey)
        settleHeldKey(keyAt);
    if (!BarcodeSettings::wedgeEnabled)
        return false;
    // The scanner test dialog hears every burst, over whatever page.
    const PagePlace place = m_debugListener ? PagePlace::front : pagePlace();
    if (place == PagePlace::behind) {
        // Another page is in front: it takes these keys, and this screen keeps none of them for
        // when it comes back.
        forgetBurst();
        return false;
    }
    const bool inFront = place == PagePlace::front;
    if (event.key() == Qt::Key_Backtab || event.key() == Qt::Key_Escape) {
        // A person's Shift+Tab or Escape: no scanner sends them. They move the focus back or close
        // what was in front, so the keys after them reach another item; they start afresh instead
        // of reading as a burst split across two (or, with fast keys before, as that burst's tail).
        forgetBurst();
        return false;
    }
    const bool terminator = isTerminator(event.key());
    const BurstKey key = BurstKey::of(event);
    if (!terminator && key.typed.isEmpty())
        return key.atPosition ? handlePositionKey(event, key, keyAt, inFront) : false;
    if (!terminator)
        return handleTextKey(key, keyAt, inFront);

    m_clock->cancel();
    const bool scannersEnd = m_run.endsWith(keyAt - m_lastKeyAtMs);
    if (scannersEnd && (m_run.broken || m_run.delivered)) {
        // The end of a burst dropped whole reaches no field either, nor does that of a burst
        // the automatic end delivered.
        m_run = {};
        return true;
    }
    if (scannersEnd && m_run.inScope && m_run.isScanners())
        return endScannerRun();
    m_run = {};
    if (!inFront) {
        // Under a dialog, an Enter that ends no scanner's burst is a person's: the dialog's.
        m_buffer.clear();
        return false;
    }
    if (event.key() == Qt::Key_Tab && !(scannersEnd && m_debugListener)) {
        // Not a scanner's Tab: it moves the focus, and what was typed before it is no code.
        m_buffer.clear();
        return false;
    }
    // While the screen waits, a person's Enter goes on to the field that has the focus.
    if (!m_enabled)
        return false;
    return flushBuffer();
}

bool BarcodeInput::handlePositionKey(const QKeyEvent &event, const BurstKey &key, qint64 keyAt, bool inFront)
{
    const bool goesOn = m_run.inScope && m_run.goesOnWith(keyAt - m_lastKeyAtMs);
    const bool afterHandedOn = m_handedOnAt && keyAt - *m_handedOnAt >= 0 && keyAt - *m_handedOnAt < scannerKeyGapMs;
    if (goesOn || afterHandedOn) {
        // A burst's key: read as its digit, and it moves nothing on the page.
        handleTextKey(key, keyAt, inFront);
        return true;
    }
    // A key held down repeats at a person's pace after a pause: no burst begins with a repeat.
    if (event.isAutoRepeat() || !takesBurstsInto(focusedItem()))
        return false;
    // It may be a person's arrow or a scanner's first digit: the next key tells.
    m_heldKey.emplace(HeldKey{std::unique_ptr<QKeyEvent>(event.clone()), key, keyAt, inFront});
    QPointer self(this);
    m_clock->startOneShot(
        scannerKeyGapMs,
        [self] {
            if (self && self->m_heldKey)
                self->settleHeldKey(std::nullopt);
        },
        BarcodeClock::Timer::heldKey);
    return true;
}

void BarcodeInput::settleHeldKey(std::optional<qint64> nextKeyAt)
{
    HeldKey held = std::move(*m_heldKey);
    m_heldKey.reset();
    m_clock->cancel(BarcodeClock::Timer::heldKey);
    const qint64 gap = nextKeyAt ? *nextKeyAt - held.keyAt : -1;
    if (gap >= 0 && gap < scannerKeyGapMs) {
        // A key followed at scanner speed: the held one was the burst's first.
        handleTextKey(held.key, held.keyAt, held.inFront);
        return;
    }
    m_handedOnAt = held.keyAt;
    HardwareKeyboard::instance().handOn(*held.event);
}

bool BarcodeInput::handleTextKey(const BurstKey &key, qint64 keyAt, bool inFront)
{
    const qint64 gap = keyAt - m_lastKeyAtMs;
    const bool continuing = m_run.goesOnWith(gap);
    QQuickItem *focus = focusedItem();
    m_lastKeyAtMs = keyAt;
    m_lastKeyHandledAtMs = m_clock->nowMs();

    if (m_run.active && m_run.delivered && m_run.isScanners() && gap >= 0 && gap <= burstGapMs) {
        // Keys soon after a scanner's burst that the automatic end delivered: its tail, come late
        // (a stalled machine, a scanner pausing too long), and no scan of its own. They reach
        // no field, and neither does its terminator.
        m_run.broken = true;
        m_run.keys.add(key);
        m_clock->cancel();
        m_buffer.clear();
        return true;
    }

    // Scanner keys while the screen waits, or reaching a second item, or going on with a burst
    // that lost its head: not one whole burst.
    if (continuing && m_run.inScope && !m_run.broken && (!m_enabled || m_run.headless || focus != m_run.target))
        breakRun(true);
    if (continuing && m_run.broken) {
        // The first key may have been a person's when the burst broke; this one shows it was not.
        if (m_run.textAfterFirstKey && m_run.before && m_run.before->field
            && m_run.before->field->property("text").toString() == *m_run.textAfterFirstKey)
            m_run.before->giveBack();
        m_run.textAfterFirstKey.reset();
        m_run.keys.add(key);
        return true;
    }

    const bool bufferFull = m_buffer.size() >= maxBurstLength;
    const bool startsRun = !continuing || bufferFull || focus != m_run.target;
    if (startsRun) {
        // Read before the key reaches the field: the text the field gets back if the run is a
        // scan or is dropped.
        m_run = {};
        m_run.active = true;
        m_run.target = focus;
        m_run.inScope = takesBurstsInto(focus);
        // Its head went to the page when it began right after a key handed on there.
        const qint64 sinceHandedOn = m_handedOnAt ? keyAt - *m_handedOnAt : -1;
        const bool afterHandedOn = sinceHandedOn >= 0 && sinceHandedOn < scannerKeyGapMs;
        m_run.headless = !m_enabled || afterHandedOn;
        if (QQuickItem *field = m_run.inScope ? editableTextOf(focus) : nullptr)
            m_run.before = FieldText::of(field);
    }
    m_handedOnAt.reset();
    m_run.keys.add(key);

    // The buffer holds a person's keys too (a code typed with no field focused); nothing is
    // buffered while the screen waits, nor while a dialog takes the keys.
    if (!m_enabled || !inFront) {
        m_buffer.clear();
        return false;
    }
    if (gap > burstGapMs || gap < 0 || bufferFull)
        m_buffer.clear();
    m_buffer.add(key, startsRun);

    m_clock->cancel();
    if (m_scope != Scope::intoScanFieldOnly && fieldText().isEmpty() && m_buffer.size() >= minAutoFlushLength) {
        QPointer self(this);
        m_clock->startOneShot(autoFlushMs, [self] {
            if (!self)
                return;
            // The run stays, so that a terminator lagging it ends it and nothing more. Marked
            // first: the screen acts on the code at once, and it is no burst to break any more.
            self->m_run.delivered = true;
            const bool delivered = self->flushBuffer();
            if (self && !delivered)
                self->m_run.delivered = false;
        });
    }
    // The character goes on to whatever has the focus: a scanner typing into the focused
    // scan field fills the field as well as the run.
    return false;
}

bool BarcodeInput::endScannerRun()
{
    const Run run = std::exchange(m_run, Run{});
    m_buffer.clear();
    const bool intoScanField = run.before && isScanField(run.before->field);
    const bool taken = m_debugListener || (m_enabled && isRouteCurrent());
    const BurstReading read = run.keys.read();
    if (intoScanField && taken && !m_debugListener) {
        // The field shows the code as scanned, whatever it held before.
        run.before->field->setProperty("text", normalize(read.code).value_or(QString()));
    } else if (run.before) {
        run.before->giveBack();
    }
    // Consumed either way: a burst dropped whole does not end in a field's own Enter.
    if (taken)
        emitCode(BarcodeEvent::wedge, read);
    return true;
}

void BarcodeInput::breakRun(bool scannerKeysSeen)
{
    m_run.broken = true;
    m_clock->cancel();
    m_buffer.clear();
    if (!m_run.before || !m_run.before->field)
        return;
    if (scannerKeysSeen || m_run.keys.size() >= 2)
        m_run.before->giveBack();
    else
        m_run.textAfterFirstKey = m_run.before->field->property("text").toString();
}

void BarcodeInput::interrupt()
{
    m_clock->cancel();
    m_buffer.clear();
    // Only a run that may still be going on: keys long past were typing, and stay.
    if (m_run.mayGoOn(m_clock->nowMs() - m_lastKeyHandledAtMs) && m_run.inScope && !m_run.broken)
        breakRun(false);
}

bool BarcodeInput::Run::endsWith(qint64 gapMs) const
{
    if (!active || gapMs < 0)
        return false;
    return isScanners() ? gapMs <= lateTerminatorMs : gapMs < scannerKeyGapMs;
}

bool BarcodeInput::Run::goesOnWith(qint64 gapMs) const
{
    if (!active || gapMs < 0)
        return false;
    // A pause is allowed only once the keys came at scanner speed; a person's keys never do.
    return gapMs < scannerKeyGapMs || (isScanners() && !delivered && gapMs <= scannerPauseMs);
}

bool BarcodeInput::Run::mayGoOn(qint64 sinceMs) const
{
    if (!active || delivered)
        return false;
    return sinceMs < scannerKeyGapMs || (isScanners() && sinceMs <= lateTerminatorMs);
}

void BarcodeInput::startOver()
{
    forgetBurst();
}

void BarcodeInput::forgetBurst()
{
    m_clock->cancel();
    m_buffer.clear();
    m_run = {};
    m_handedOnAt.reset();
}

BarcodeInput::FieldText BarcodeInput::FieldText::of(QQuickItem *field)
{
    FieldText before;
    before.field = field;
    before.text = field->property("text").toString();
    before.selectionStart = field->property("selectionStart").toInt();
    before.selectionEnd = field->property("selectionEnd").toInt();
    before.cursorPosition = field->property("cursorPosition").toInt();
    return before;
}

void BarcodeInput::FieldText::giveBack() const
{
    if (!field)
        return;
    if (field->property("text").toString() != text)
        field->setProperty("text", text);
    if (selectionStart != selectionEnd) {
        // The same selection, with the cursor at the end it was at.
        int from = selectionStart;
        int to = selectionEnd;
        if (cursorPosition == from)
            std::swap(from, to);
        QMetaObject::invokeMethod(field, "select", Q_ARG(int, from), Q_ARG(int, to));
    } else {
        field->setProperty("cursorPosition", cursorPosition);
    }
}

bool BarcodeInput::flushBuffer()
{
    const QString field = fieldText();
    const BurstReading burst = m_buffer.read();
    m_buffer.clear();

    // The page's field takes its own Enter.
    if (m_scope == Scope::intoScanFieldOnly)
        return false;
    if (m_debugListener) {
        if (burst.code.isEmpty())
            return false;
        emitCode(BarcodeEvent::wedge, burst);
        return true;
    }
    // Typed by hand into the scan field: its text, which holds no scanner's keys.
    if (!field.isEmpty()) {
        emitCode(BarcodeEvent::wedge, BurstReading{field});
        return true;
    }
    if (burst.code.isEmpty())
        return false;
    // Typing in another field.
    if (otherTextFieldInFocus())
        return false;
    emitCode(BarcodeEvent::wedge, burst);
    return true;
}

void BarcodeInput::submitManual()
{
    const QString text = fieldText();
    if (!text.trimmed().isEmpty())
        emitCode(BarcodeEvent::manual, BurstReading{text});
}

void BarcodeInput::feedCameraResult(const QString &code)
{
    if (!code.isEmpty())
        emitCode(BarcodeEvent::camera, BurstReading{code});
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

void BarcodeInput::emitCode(const QString &source, const BurstReading &read)
{
    const std::optional<QString> code = normalize(read.code);
    const BarcodeEvent event{source, code, read.thaiLayout, read.uncertain};
    if (m_debugListener) {
        // Copied: the listener may clear itself.
        const DebugListener listener = m_debugListener;
        listener(event);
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
        m_onScan(event);
}

QString BarcodeInput::fieldText() const
{
    return m_scanField ? m_scanField->property("text").toString() : QString();
}

bool BarcodeInput::isScanField(const QQuickItem *item) const
{
    return item && m_scanField && (item == m_scanField || m_scanField->isAncestorOf(item));
}

QQuickItem *BarcodeInput::focusedItem() const
{
    QQuickWindow *window = m_scanField ? m_scanField->window() : nullptr;
    if (!window)
        window = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow());
    if (!window)
        return nullptr;
    QQuickItem *focus = window->activeFocusItem();
    return focus == window->contentItem() ? nullptr : focus;
}

QQuickItem *BarcodeInput::otherTextFieldInFocus() const
{
    QQuickItem *focus = focusedItem();
    return isScanField(focus) ? nullptr : editableTextOf(focus);
}

bool BarcodeInput::takesBurstsInto(QQuickItem *target) const
{
    switch (m_scope) {
    case Scope::anywhere:
        return true;
    case Scope::outsideOtherFields:
        return isScanField(target) || !editableTextOf(target);
    case Scope::intoScanFieldOnly:
        return isScanField(target);
    }
    return false;
}

bool BarcodeInput::isRouteCurrent() const
{
    return pagePlace() == PagePlace::front;
}

BarcodeInput::PagePlace BarcodeInput::pagePlace() const
{
    return m_pagePlaceOf ? m_pagePlaceOf() : PagePlace::front;
}

} // namespace quelmar
