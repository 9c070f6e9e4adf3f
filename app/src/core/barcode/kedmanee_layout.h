#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace quelmar {

/**
 * @brief The Thai Kedmanee keyboard layout as a keyboard-wedge scanner meets it: the key of a US
 * keyboard that each of its characters sits on.
 *
 * A scanner presses the keys of a US keyboard; with the Kedmanee layout active the program is
 * handed the Thai characters of those keys. Where a key event carries no position of its own,
 * this table gives the key back from the character.
 */
class KedmaneeLayout
{
public:
    /** The US keyboard's character on the key (Shift as pressed) that types @p c under Kedmanee;
     *  none for a character the layout does not type. */
    static std::optional<QChar> usKeyOf(QChar c);
    /** What Kedmanee types on the key of the US character @p us; none for no such key. */
    static std::optional<QChar> thaiOf(QChar us);
    /** A letter, mark or digit of the Thai script, which no US key types. */
    static bool isThai(QChar c) { return c.unicode() >= 0x0E01 && c.unicode() <= 0x0E5B; }
    /** Every key of the layout: the US characters, and the Kedmanee characters at the same places. */
    static const QString &usCharacters();
    static const QString &thaiCharacters();
};

} // namespace quelmar
