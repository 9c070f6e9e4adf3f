/*
 * Drives real key events into a window while moving, by hand, the clock the barcode detector
 * reads, so the gaps between keys are exact however loaded the machine is. The constructor moves a
 * manual clock into the detector, keeps a handle to it for advancing, and starts 1000 ms on.
 * keys() is the common path: one wait for a drawn frame, then for each character the clock moves
 * by the gap and the key is sent, through the Thai layout when it is set. scan, burst, byHand,
 * enter and tab differ only in the gaps they pass. keypadScan and the two free functions build
 * keypad and Thai keys.
 */
#include "wedge_keys.h"

#include "core/barcode/barcode_input.h"
#include "core/barcode/kedmanee_layout.h"
#include "frames.h"

#include <QQuickWindow>
#include <QTest>

namespace quelmar {

WedgeKeys::WedgeKeys(QWindow *window, BarcodeInput &detector)
    : m_window(window)
{
    // The clock is moved into the detector below, so its handle is taken first; the handle is how
    // this class moves the time the detector reads.
    auto clock = std::make_unique<ManualBarcodeClock>();
    m_clock = clock->handle();
    detector.setClock(std::move(clock));
    // Well apart from any key before.
    m_clock->advance(1000);
}

void WedgeKeys::keys(const QString &text, int gapMs)
{
    // The field a burst types into may have just appeared or taken the focus: it has once a frame
    // is drawn. One wait before the keys; between them only the detector's clock moves.
    if (auto *quick = qobject_cast<QQuickWindow *>(m_window); quick && !drawn(*quick))
        QTest::qFail("the window drew no frame before the keys", __FILE__, __LINE__);
    // The clock moves before each key, so the gap counts from the key before. For example,
    // burst("AB") gives +3 ms, A, +3 ms, B.
    for (const QChar c : text) {
        m_clock->advance(gapMs);
        // With Thai set, each character is taken as the US key under it; otherwise it goes out as
        // a Latin-1 key click.
        if (m_layout == Layout::thai)
            pressThaiLayoutKey(m_window, c);
        else
            QTest::keyClick(m_window, c.toLatin1());
    }
}

void WedgeKeys::keypadScan(const QString &digits)
{
    if (auto *quick = qobject_cast<QQuickWindow *>(m_window); quick && !drawn(*quick))
        QTest::qFail("the window drew no frame before the keys", __FILE__, __LINE__);
    // The 300 ms pause ends any burst before, as in scan.
    m_clock->advance(300);
    for (const QChar c : digits) {
        m_clock->advance(scannerGapMs);
        pressKeypadKey(m_window, c);
    }
    m_clock->advance(scannerGapMs);
    // Keypad Enter is sent as an explicit press and release so it carries the "\r" text and the
    // keypad modifier.
    QTest::sendKeyEvent(QTest::Press, m_window, Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
    QTest::sendKeyEvent(QTest::Release, m_window, Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
}

void pressThaiLayoutKey(QWindow *window, QChar usKey)
{
    const std::optional<QChar> thai = KedmaneeLayout::thaiOf(usKey);
    // A key the layout leaves alone is typed as the US key itself.
    if (!thai) {
        QTest::keyClick(window, usKey.toLatin1());
        return;
    }
    // Shift goes with upper-case letters and the US shifted punctuation. For example, 'a' goes out
    // plain and 'A' or '?' goes out shifted.
    const bool shifted = usKey.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(usKey);
    const Qt::KeyboardModifiers modifiers = shifted ? Qt::ShiftModifier : Qt::NoModifier;
    // The key as the layout names it: its character.
    const auto qtKey = Qt::Key(thai->toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, window, qtKey, QString(*thai), modifiers);
    QTest::sendKeyEvent(QTest::Release, window, qtKey, QString(*thai), modifiers);
}

void pressKeypadKey(QWindow *window, QChar digit)
{
    static const Qt::Key moves[] = {Qt::Key_Insert, Qt::Key_End,   Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Left,
                                    Qt::Key_Clear,  Qt::Key_Right, Qt::Key_Home, Qt::Key_Up,       Qt::Key_PageUp};
    // The table is indexed by digit value, so only '0' to '9' are valid. For example, '1' gives
    // End and '8' gives Up.
    const Qt::Key key = moves[digit.digitValue()];
    // The text is empty because keypad keys with NumLock off type nothing.
    QTest::sendKeyEvent(QTest::Press, window, key, QString(), Qt::KeypadModifier);
    QTest::sendKeyEvent(QTest::Release, window, key, QString(), Qt::KeypadModifier);
}

void WedgeKeys::scan(const QString &code)
{
    // A scan of its own, well after any key before.
    m_clock->advance(300);
    // A scan is a 300 ms pause, the code at 3 ms per key, then Enter 3 ms after the last key.
    burst(code);
    enter(scannerGapMs);
}

void WedgeKeys::burst(const QString &keys)
{
    // The parameter named keys hides the member function, so this-> is needed to reach it.
    this->keys(keys, scannerGapMs);
}

void WedgeKeys::byHand(const QString &keys)
{
    this->keys(keys, handGapMs);
}

void WedgeKeys::enter(int afterMs)
{
    m_clock->advance(afterMs);
    QTest::keyClick(m_window, Qt::Key_Return);
}

void WedgeKeys::tab(int afterMs)
{
    m_clock->advance(afterMs);
    QTest::keyClick(m_window, Qt::Key_Tab);
}

} // namespace quelmar
