#pragma once

#include "app/row_list_model.h"
#include "text/module.h"
#include "text/safe_number_format.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quelmar {

// Texts shared by the cloud list cards, for any line with the item fields of the cloud models
// (itemCode, itemDescription1, itemDescription2, itemGroupCode, itemGroupName).

/** "ItemDescription1" trimmed; else "ItemCode" as sent; else "-". */
template<class Line>
QString cardTitleOf(const Line &line)
{
    const QString name = line.itemDescription1.value_or(QString()).trimmed();
    if (!name.isEmpty())
        return name;
    return line.itemCode ? *line.itemCode : QStringLiteral("-");
}

/** The trimmed item code and the cleaned group name, those that are not empty, joined by "  ·  ". */
template<class Line>
QString cardSubtitleOf(const Line &line)
{
    QStringList parts;
    const QString code = line.itemCode.value_or(QString()).trimmed();
    if (!code.isEmpty())
        parts << code;
    const QString group = Module::cleanGroupName(line.itemGroupName);
    if (!group.isEmpty())
        parts << group;
    return parts.join(QStringLiteral("  ·  "));
}

/** Whether @p lowered (the search text in lower case, not trimmed) is in one of the item texts. */
template<class Line>
bool lineMatches(const Line &line, const QString &lowered)
{
    for (const auto *field : {&line.itemCode, &line.itemDescription1, &line.itemDescription2, &line.itemGroupCode,
                              &line.itemGroupName}) {
        if (*field && field->value().toLower().contains(lowered))
            return true;
    }
    return false;
}

/** The lines, in order, that the search text finds; all of them for an empty text. */
template<class Line>
std::vector<Line> searchLines(const std::vector<Line> &lines, const QString &text)
{
    if (text.isEmpty())
        return lines;
    const QString lowered = text.toLower();
    std::vector<Line> found;
    for (const Line &line : lines) {
        if (lineMatches(line, lowered))
            found.push_back(line);
    }
    return found;
}

/**
 * The roles of a receive or issue line's card: title, subtitle, figure (the quantity), unit,
 * valueText ("มูลค่า ฿ " and the total), unitPriceText ("฿ ", the unit price, " /หน่วย"),
 * dateText and partnerText.
 */
template<class Line>
std::vector<typename RowListModel<Line>::Role> historyLineRoles(double Line::*total, double Line::*unitPrice,
                                                                std::optional<QString> Line::*partner)
{
    const QString money = QStringLiteral("#,##0.00");
    return {
        {"title", [](const Line &l) { return QVariant(cardTitleOf(l)); }},
        {"subtitle", [](const Line &l) { return QVariant(cardSubtitleOf(l)); }},
        {"figure", [](const Line &l) { return QVariant(SafeNumberFormat::safe(l.actualQty, QStringLiteral("#,##0.######"))); }},
        {"unit", [](const Line &l) { return QVariant(l.unitCode.value_or(QString()).trimmed()); }},
        {"valueText",
         [total, money](const Line &l) { return QVariant(QStringLiteral("มูลค่า ฿ ") + SafeNumberFormat::safe(l.*total, money)); }},
        {"unitPriceText",
         [unitPrice, money](const Line &l) {
             return QVariant(QStringLiteral("฿ ") + SafeNumberFormat::safe(l.*unitPrice, money) + QStringLiteral(" /หน่วย"));
         }},
        {"dateText", [](const Line &l) { return QVariant(l.actualDate.value_or(QString()).trimmed()); }},
        {"partnerText", [partner](const Line &l) { return QVariant((l.*partner).value_or(QString()).trimmed()); }},
    };
}

} // namespace quelmar
