#include "key_position.h"

#include <QFuture>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QtConcurrent>

#if defined(QUELMAR_HAVE_XKBCOMMON)
#include <xkbcommon/xkbcommon.h>
#endif

#include <array>
#include <memory>

namespace quelmar {

namespace {

/** The digit or sign of a keypad key that Qt names by its NumLock-off meaning. */
std::optional<QChar> keypadCharOf(int key)
{
    switch (key) {
    case Qt::Key_Insert:
        return u'0';
    case Qt::Key_End:
        return u'1';
    case Qt::Key_Down:
        return u'2';
    case Qt::Key_PageDown:
        return u'3';
    case Qt::Key_Left:
        return u'4';
    case Qt::Key_Clear:
        return u'5';
    case Qt::Key_Right:
        return u'6';
    case Qt::Key_Home:
        return u'7';
    case Qt::Key_Up:
        return u'8';
    case Qt::Key_PageUp:
        return u'9';
    case Qt::Key_Delete:
        return u'.';
    default:
        return std::nullopt;
    }
}

/** What a US keyboard types on each key: unshifted and shifted. */
struct UsKey {
    std::optional<QChar> plain;
    std::optional<QChar> shifted;
};

using UsKeys = QHash<quint32, UsKey>;

/** One printable character, else none (a control character, a dead key, nothing). */
std::optional<QChar> printable(const QString &text)
{
    if (text.size() != 1 || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7f)
        return std::nullopt;
    return text.at(0);
}

#if defined(QUELMAR_HAVE_XKBCOMMON)

bool isKeypadSym(xkb_keysym_t sym)
{
    return sym >= XKB_KEY_KP_Space && sym <= XKB_KEY_KP_Equal;
}

QString utf8Of(xkb_state *state, xkb_keycode_t code)
{
    std::array<char, 16> text{};
    xkb_state_key_get_utf8(state, code, text.data(), text.size());
    return QString::fromUtf8(text.data());
}

/** Every key code of a US keymap (XKB's evdev key codes) with what it types; empty when the
 *  keymap cannot be made (no XKB data on this machine). */
UsKeys xkbUsKeys()
{
    UsKeys keys;
    // The keymap is named here, not taken from the environment: it is the scanner's keyboard.
    const std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
        xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES), xkb_context_unref);
    if (!context)
        return keys;
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    const std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS), xkb_keymap_unref);
    if (!keymap)
        return keys;
    const std::unique_ptr<xkb_state, decltype(&xkb_state_unref)> state(xkb_state_new(keymap.get()), xkb_state_unref);
    if (!state)
        return keys;
    const xkb_mod_mask_t shift = 1u << xkb_keymap_mod_get_index(keymap.get(), XKB_MOD_NAME_SHIFT);
    const xkb_mod_mask_t numLock = 1u << xkb_keymap_mod_get_index(keymap.get(), XKB_MOD_NAME_NUM);
    const auto typed = [&](xkb_keycode_t code, xkb_mod_mask_t depressed, xkb_mod_mask_t locked) {
        xkb_state_update_mask(state.get(), depressed, 0, locked, 0, 0, 0);
        return utf8Of(state.get(), code);
    };
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap.get()); code <= xkb_keymap_max_keycode(keymap.get());
         ++code) {
        xkb_state_update_mask(state.get(), 0, 0, numLock, 0, 0, 0);
        UsKey key;
        if (isKeypadSym(xkb_state_key_get_one_sym(state.get(), code))) {
            // A keypad key: its digit or sign, as with NumLock on and no Shift.
            key.plain = key.shifted = printable(typed(code, 0, numLock));
        } else {
            key.plain = printable(typed(code, 0, 0));
            key.shifted = printable(typed(code, shift, 0));
        }
        if (key.plain || key.shifted)
            keys.insert(code, key);
    }
    return keys;
}

#endif

#if defined(Q_OS_MACOS)

/** The virtual key codes of a US keyboard on macOS (the ANSI keys and the keypad). */
UsKeys macUsKeys()
{
    struct Entry {
        quint32 code;
        char16_t plain;
        char16_t shifted;
    };
    static constexpr Entry entries[] = {
        {0x00, u'a', u'A'}, {0x01, u's', u'S'}, {0x02, u'd', u'D'}, {0x03, u'f', u'F'}, {0x04, u'h', u'H'},
        {0x05, u'g', u'G'}, {0x06, u'z', u'Z'}, {0x07, u'x', u'X'}, {0x08, u'c', u'C'}, {0x09, u'v', u'V'},
        {0x0B, u'b', u'B'}, {0x0C, u'q', u'Q'}, {0x0D, u'w', u'W'}, {0x0E, u'e', u'E'}, {0x0F, u'r', u'R'},
        {0x10, u'y', u'Y'}, {0x11, u't', u'T'}, {0x12, u'1', u'!'}, {0x13, u'2', u'@'}, {0x14, u'3', u'#'},
        {0x15, u'4', u'$'}, {0x16, u'6', u'^'}, {0x17, u'5', u'%'}, {0x18, u'=', u'+'}, {0x19, u'9', u'('},
        {0x1A, u'7', u'&'}, {0x1B, u'-', u'_'}, {0x1C, u'8', u'*'}, {0x1D, u'0', u')'}, {0x1E, u']', u'}'},
        {0x1F, u'o', u'O'}, {0x20, u'u', u'U'}, {0x21, u'[', u'{'}, {0x22, u'i', u'I'}, {0x23, u'p', u'P'},
        {0x25, u'l', u'L'}, {0x26, u'j', u'J'}, {0x27, u'\'', u'"'}, {0x28, u'k', u'K'}, {0x29, u';', u':'},
        {0x2A, u'\\', u'|'}, {0x2B, u',', u'<'}, {0x2C, u'/', u'?'}, {0x2D, u'n', u'N'}, {0x2E, u'm', u'M'},
        {0x2F, u'.', u'>'}, {0x31, u' ', u' '}, {0x32, u'`', u'~'},
        // The keypad: the same digit and sign with or without Shift.
        {0x41, u'.', u'.'}, {0x43, u'*', u'*'}, {0x45, u'+', u'+'}, {0x4B, u'/', u'/'}, {0x4E, u'-', u'-'},
        {0x51, u'=', u'='}, {0x52, u'0', u'0'}, {0x53, u'1', u'1'}, {0x54, u'2', u'2'}, {0x55, u'3', u'3'},
        {0x56, u'4', u'4'}, {0x57, u'5', u'5'}, {0x58, u'6', u'6'}, {0x59, u'7', u'7'}, {0x5B, u'8', u'8'},
        {0x5C, u'9', u'9'},
    };
    UsKeys keys;
    for (const Entry &e : entries)
        keys.insert(e.code, UsKey{QChar(e.plain), QChar(e.shifted)});
    return keys;
}

#endif

/** How this platform's key events name their key. */
enum class Positions { none, xkbKeyCode, macVirtualKey };

Positions platformPositionsNow()
{
#if defined(Q_OS_MACOS)
    return Positions::macVirtualKey;
#elif defined(QUELMAR_HAVE_XKBCOMMON)
    const QString platform = QGuiApplication::platformName();
    if (platform == u"xcb" || platform.startsWith(u"wayland"))
        return Positions::xkbKeyCode;
    return Positions::none;
#else
    return Positions::none;
#endif
}

/** Read once: the platform does not change during a run. */
Positions platformPositions()
{
    static const Positions positions = platformPositionsNow();
    return positions;
}

UsKeys usKeysOf(Positions positions)
{
    switch (positions) {
#if defined(QUELMAR_HAVE_XKBCOMMON)
    case Positions::xkbKeyCode:
        return xkbUsKeys();
#endif
#if defined(Q_OS_MACOS)
    case Positions::macVirtualKey:
        return macUsKeys();
#endif
    default:
        return UsKeys();
    }
}

QFuture<UsKeys> &usKeysMade()
{
    static QFuture<UsKeys> made = QtConcurrent::run(&usKeysOf, platformPositions());
    return made;
}

/** The US keys of this platform's key positions. */
const UsKeys &usKeys()
{
    static const UsKeys keys = usKeysMade().result();
    return keys;
}

} // namespace

void KeyPosition::prepare()
{
    usKeysMade();
}

std::optional<QChar> KeyPosition::usCharOf(const QKeyEvent &event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const UsKeys &keys = usKeys();
    std::optional<quint32> code;
    switch (platformPositions()) {
    case Positions::xkbKeyCode:
        // A synthesised event carries no key code.
        if (event.nativeScanCode() != 0)
            code = event.nativeScanCode();
        break;
    case Positions::macVirtualKey:
        // Virtual key 0 is the A key: a synthesised event is told by its missing native flags.
        if (event.nativeVirtualKey() != 0 || event.nativeModifiers() != 0)
            code = event.nativeVirtualKey();
        break;
    case Positions::none:
        break;
    }
    if (code && !keys.isEmpty()) {
        const auto found = keys.constFind(*code);
        if (found == keys.cend())
            return std::nullopt;
        return shift ? found->shifted : found->plain;
    }
    if (event.modifiers() & Qt::KeypadModifier)
        return keypadCharOf(event.key());
    return std::nullopt;
}

} // namespace quelmar
