/*
 * Turns a stock row from the PC program or from the cloud into a display line. Each source has its
 * own quantity pattern, colour rule and fallbacks for missing names. linesOf maps a list through
 * the matching `of`. `roles` and `toMap` expose the same five fields under the same names.
 */
#include "stock_location_line.h"

#include "app/shown_text.h"
#include "text/safe_number_format.h"
#include "theme/app_tokens.h"

namespace quelmar {

namespace {

const QString wifiQtyPattern = QStringLiteral("#,##0.###");
const QString cloudQtyPattern = QStringLiteral("#,##0.######");

// Returns the first text that is present and non-empty, else the empty text. For example, a
// missing name and a code "A1" give "A1".
QString firstNonEmpty(std::initializer_list<std::optional<QString>> texts)
{
    for (const std::optional<QString> &text : texts) {
        if (text && !text->isEmpty())
            return *text;
    }
    return {};
}

} // namespace

QColor wifiLocationQtyColor(double qty)
{
    // Zero counts as danger here: 0 shows red and 0.5 shows green.
    return QColor::fromRgba(qty > 0 ? AppTokens::success : AppTokens::danger);
}

QColor cloudLocationQtyColor(double qty)
{
    // Zero counts as success here: 0 shows green, and only values below zero show red.
    return QColor::fromRgba(qty >= 0 ? AppTokens::success : AppTokens::danger);
}

StockLocationLine StockLocationLine::of(const WifiInventoryModel &row)
{
    StockLocationLine line;
    line.warehouse = ShownText::of(row.whouseName.value_or(QString()));
    line.location = ShownText::of(firstNonEmpty({row.locationName, row.locationCode}));
    // When both the name and the code are missing or empty, the line shows "-".
    if (line.location.isEmpty())
        line.location = QStringLiteral("-");
    line.qty = SafeNumberFormat::safe(row.onhandQty, wifiQtyPattern);
    line.qtyColor = wifiLocationQtyColor(row.onhandQty);
    return line;
}

StockLocationLine StockLocationLine::of(const ApiStockBalanceModel &row)
{
    StockLocationLine line;
    // The dash replaces only a missing name; a present but empty name goes to ShownText as it is.
    line.warehouse = ShownText::of(row.whouseName.value_or(QStringLiteral("-")));
    line.location = ShownText::of(row.locationName.value_or(QStringLiteral("-")));
    line.qty = SafeNumberFormat::safe(row.onhandQty, cloudQtyPattern);
    line.qtyColor = cloudLocationQtyColor(row.onhandQty);
    line.unit = ShownText::of(firstNonEmpty({row.unitName, row.unitCode}));
    return line;
}

std::vector<RowListModel<StockLocationLine>::Role> StockLocationLine::roles()
{
    using Model = RowListModel<StockLocationLine>;
    return {Model::field("warehouse", &StockLocationLine::warehouse), Model::field("location", &StockLocationLine::location),
            Model::field("qty", &StockLocationLine::qty), Model::field("qtyColor", &StockLocationLine::qtyColor),
            Model::field("unit", &StockLocationLine::unit)};
}

QVariantMap StockLocationLine::toMap() const
{
    return {{QStringLiteral("warehouse"), warehouse}, {QStringLiteral("location"), location}, {QStringLiteral("qty"), qty},
            {QStringLiteral("qtyColor"), qtyColor}, {QStringLiteral("unit"), unit}};
}

} // namespace quelmar
