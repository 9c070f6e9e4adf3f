#pragma once

#include <QChar>

#include <optional>

class QKeyEvent;

namespace quelmar {

/**
 * @brief The key a key event came from, as the character a US keyboard types there.
 *
 * A keyboard-wedge scanner presses the keys of a US keyboard whatever layout the computer has
 * active; the text the layout made of a key (Thai under Kedmanee, nothing for a keypad key with
 * NumLock off) is not what the scanner meant. On X11 and Wayland the native scan code is an XKB
 * key code, read here through a US keymap; on macOS the virtual key code names the key. Keypad
 * keys read as their digits and signs whatever NumLock says.
 */
class KeyPosition
{
public:
    /**
     * The US keyboard's character at the key of @p event, Shift as pressed. None with Ctrl, Alt or
     * Meta held, for a key that types no character on a US keyboard, and where the event names no
     * key position (another platform, a synthesised event) unless it is a keypad key.
     */
    static std::optional<QChar> usCharOf(const QKeyEvent &event);

    /** Makes the US keymap on a worker thread (it reads the XKB data files), so that the first
     *  key of a run finds it made. Called once at start-up; usCharOf() waits for it when needed. */
    static void prepare();
};

} // namespace quelmar
