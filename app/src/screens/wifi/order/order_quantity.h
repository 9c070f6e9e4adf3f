#pragma once

#include <QString>

#include <optional>

namespace quelmar {

/**
 * @brief How the order screens read and step typed quantities.
 *
 * Both read the text as a typed figure (TypedFigure). The scan screen's field takes thousands
 * commas ("1,200"), refuses 0 and checks each add against the scanner settings' largest
 * quantity; the cart's quantity dialog takes no comma at all.
 */
class OrderQuantity
{
public:
    enum class Verdict { accepted, unreadable, aboveMaximum };

    struct Check {
        Verdict verdict;
        double qty = 0;
    };

    /** The cart dialog's text as a number: no comma; none for anything else (empty, "1,5"). */
    static std::optional<double> readDecimal(const QString &text);
    /** The scan screen's field: commas only between thousands ("1,200"); none for "1,5". */
    static std::optional<double> readScanField(const QString &text);

    /** The quantity of one add from the scan screen: above 0 and not above @p maximum. */
    static Check checkAdd(const QString &fieldText, int maximum);
    /** The field's text after − (-1) or + (+1); unreadable text counts as 0. None below 1. */
    static std::optional<QString> stepScanField(const QString &fieldText, int step);
    /**
     * A cart line's quantity after a step; none when it would fall below 1, or when an increase
     * would go above @p maximum. A decrease is always allowed, so a merged line above the
     * maximum can still be brought down.
     */
    static std::optional<double> stepLine(double qty, int step, int maximum);

    /** "0.###": no grouping, up to three decimals; what a field is filled with. */
    static QString plain(double qty);

    static inline const QString invalidMessage = QStringLiteral("ป้อนจำนวนไม่ถูกต้อง");
    /** The scan screen's refusal of a quantity above the maximum. */
    static QString aboveMaximumMessage(int maximum);
};

} // namespace quelmar
