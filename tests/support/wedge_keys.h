#pragma once

#include "manual_barcode_clock.h"

#include <QString>

#include <memory>

class QWindow;

namespace quelmar {

class BarcodeInput;

/** Presses and releases the key of the US character @p usKey as the Thai Kedmanee layout types it
 *  (its character, Shift where the US keyboard needs it, no key position); a key the layout does
 *  not change as a US key. */
void pressThaiLayoutKey(QWindow *window, QChar usKey);
/** Presses and releases the keypad key of @p digit with NumLock off: the key it moves with, no text. */
void pressKeypadKey(QWindow *window, QChar digit);

/**
 * @brief Real key events into a window, timed on a scanning page's detector by a clock the
 * test moves: a keyboard-wedge scanner's burst (keys 3 ms apart, Enter right after) or a
 * person's typing (keys 100 ms apart), so the detector's timing rules hold on a loaded machine.
 * Before a run of keys the window draws a frame (the field that takes them is laid out and
 * focused); the keys of one run follow each other with no wait.
 *
 * The keys are those of a US keyboard; with the Thai layout set they carry the text the Kedmanee
 * layout types on them, and no key position (as a platform without one hands them on).
 */
class WedgeKeys
{
public:
    static constexpr int scannerGapMs = 3;
    static constexpr int handGapMs = 100;

    enum class Layout { us, thai };

    /** Gives @p detector the clock these keys are timed on. */
    WedgeKeys(QWindow *window, BarcodeInput &detector);

    /** The code at scanner speed, ended by Enter, after a pause that ends any burst before. */
    void scan(const QString &code);
    /** Keys at scanner speed right after the last key, with no end (a burst to go on or end later). */
    void burst(const QString &keys);
    /** Keys as a person types them. */
    void byHand(const QString &keys);
    /** The digits on the keypad at scanner speed with NumLock off (keys that type nothing), after
     *  a pause that ends any burst before, and the keypad's Enter. */
    void keypadScan(const QString &digits);
    /** From now on the keys type what @p layout types on them. */
    void setLayout(Layout layout) { m_layout = layout; }
    /** Enter, @p afterMs after the last key. */
    void enter(int afterMs = handGapMs);
    /** Tab, @p afterMs after the last key. */
    void tab(int afterMs = handGapMs);
    void advance(int ms) { m_clock->advance(ms); }

private:
    void keys(const QString &text, int gapMs);

    QWindow *m_window;
    std::unique_ptr<ManualBarcodeClock> m_clock;
    Layout m_layout = Layout::us;
};

} // namespace quelmar
