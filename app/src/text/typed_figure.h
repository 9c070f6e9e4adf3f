#pragma once

#include <QString>

#include <optional>

namespace quelmar {

/**
 * @brief Reads a figure a worker typed: digits with at most one decimal point and an optional
 * sign, blanks around it allowed. Thai digits (๐ to ๙) are the digits they are.
 *
 * A comma is read only as a thousands separator, standing every three digits before the point
 * ("1,200", "12,345.678"). Any other comma makes the text no figure: "1,5" and "12,5" are a
 * point mistyped (the keys are neighbours), "12.345,67" another language's way of writing, and
 * none of them may turn into 15, 125 or 12.34567 unseen. Exponents, "nan" and "inf" are no
 * figures either.
 */
class TypedFigure
{
public:
    enum class Commas {
        thousands, ///< a comma between groups of three digits before the point
        refused,   ///< any comma makes the text unreadable
    };

    /** The figure in @p text; none for anything else (empty, a lone point, a misplaced comma). */
    static std::optional<double> read(const QString &text, Commas commas = Commas::thousands);
};

} // namespace quelmar
