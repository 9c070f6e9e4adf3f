/*
 * Turns typed quantity text into numbers and back for the order scan and cart screens. Parsing is
 * left to TypedFigure and formatting to SafeNumberFormat.
 */
#include "order_quantity.h"

#include "text/safe_number_format.h"
#include "text/typed_figure.h"

namespace quelmar {

std::optional<double> OrderQuantity::readDecimal(const QString &text)
{
    return TypedFigure::read(text, TypedFigure::Commas::refused);
}

std::optional<double> OrderQuantity::readScanField(const QString &text)
{
    return TypedFigure::read(text);
}

OrderQuantity::Check OrderQuantity::checkAdd(const QString &fieldText, int maximum)
{
    const std::optional<double> qty = readScanField(fieldText);
    // Zero, negative and unreadable text all give unreadable with qty left at 0, as for "0" or
    // "abc".
    if (!qty || *qty <= 0)
        return {Verdict::unreadable};
    if (*qty > maximum)
        return {Verdict::aboveMaximum, *qty};
    return {Verdict::accepted, *qty};
}

std::optional<QString> OrderQuantity::stepScanField(const QString &fieldText, int step)
{
    // Unreadable text counts as 0, so + on an empty field gives "1", while − gives none because 0
    // − 1 is below 1.
    const double next = readScanField(fieldText).value_or(0) + step;
    if (next < 1)
        return std::nullopt;
    return plain(next);
}

std::optional<double> OrderQuantity::stepLine(double qty, int step, int maximum)
{
    const double next = qty + step;
    if (next < 1)
        return std::nullopt;
    // Only an increase is capped: with maximum 10, qty 12 and step -1 gives 11, while qty 10 and
    // step +1 gives none.
    if (step > 0 && next > maximum)
        return std::nullopt;
    return next;
}

QString OrderQuantity::plain(double qty)
{
    return SafeNumberFormat::safe(qty, QStringLiteral("0.###"));
}

QString OrderQuantity::aboveMaximumMessage(int maximum)
{
    return QStringLiteral("จำนวนต้องไม่เกิน ") + QString::number(maximum)
           + QStringLiteral("\nถ้าต้องการมากกว่านี้ แก้ได้ที่ ตั้งค่าเครื่องยิงบาร์โค้ด");
}

} // namespace quelmar
