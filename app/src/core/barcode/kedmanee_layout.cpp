/*
 * Maps characters between a US keyboard and the Kedmanee layout by position. The two tables list
 * the same keys in the same order, so a character's index in one string picks its counterpart in
 * the other.
 */
#include "kedmanee_layout.h"

namespace quelmar {

namespace {

// The keyboard row by row, unshifted then shifted: the US characters and, at the same place, the
// Kedmanee characters of the same keys.
const QString usKeys = QStringLiteral("`1234567890-="
                                      "~!@#$%^&*()_+"
                                      "qwertyuiop[]\\"
                                      "QWERTYUIOP{}|"
                                      "asdfghjkl;'"
                                      "ASDFGHJKL:\""
                                      "zxcvbnm,./"
                                      "ZXCVBNM<>?");
// Must keep the length and order of usKeys, since each lookup indexes one string with a position
// found in the other.
const QString thaiKeys = QStringLiteral("_ๅ/-ภถุึคตจขช"
                                        "%+๑๒๓๔ู฿๕๖๗๘๙"
                                        "ๆไำพะัีรนยบลฃ"
                                        "๐\"ฎฑธํ๊ณฯญฐ,ฅ"
                                        "ฟหกดเ้่าสวง"
                                        "ฤฆฏโฌ็๋ษศซ."
                                        "ผปแอิืทมใฝ"
                                        "()ฉฮฺ์?ฒฬฦ");

} // namespace

const QString &KedmaneeLayout::usCharacters()
{
    return usKeys;
}

const QString &KedmaneeLayout::thaiCharacters()
{
    return thaiKeys;
}

// indexOf takes the first match. For example, usKeyOf('_') finds index 0 and returns '`', and
// thaiOf('`') returns '_'.
std::optional<QChar> KedmaneeLayout::usKeyOf(QChar c)
{
    const qsizetype at = thaiKeys.indexOf(c);
    if (at < 0)
        return std::nullopt;
    return usKeys.at(at);
}

std::optional<QChar> KedmaneeLayout::thaiOf(QChar us)
{
    const qsizetype at = usKeys.indexOf(us);
    if (at < 0)
        return std::nullopt;
    return thaiKeys.at(at);
}

} // namespace quelmar
