#pragma once

#include "app/row_list_model.h"
#include "models/api_stock_balance_model.h"
#include "models/wifi/wifi_inventory_model.h"

#include <QColor>
#include <QString>
#include <QVariantMap>

#include <vector>

namespace quelmar {

/**
 * @brief One storage location of an item as the location lists show it (item info and the
 * stock balance dialog, on both roads): where, how much in the road's quantity pattern and
 * colour, and the unit. Its texts are cut to what a view shows (ShownText).
 */
struct StockLocationLine {
    /** The warehouse's name; "" on the PC program's road when it has none, "-" on the cloud's. */
    QString warehouse;
    QString location;
    QString qty;
    QColor qtyColor;
    /** The cloud's unit name, else its unit code; the PC program's lines show none. */
    QString unit;

    /** A stock row of the PC program: its location's name, else its code, else "-". */
    static StockLocationLine of(const WifiInventoryModel &row);
    /** A location row of the cloud: its warehouse and location names, each "-" when missing. */
    static StockLocationLine of(const ApiStockBalanceModel &row);

    template<class Row>
    static std::vector<StockLocationLine> linesOf(const std::vector<Row> &rows)
    {
        std::vector<StockLocationLine> lines;
        lines.reserve(rows.size());
        for (const Row &row : rows)
            lines.push_back(of(row));
        return lines;
    }

    /** The roles of a list of lines: "warehouse", "location", "qty", "qtyColor", "unit". */
    static std::vector<RowListModel<StockLocationLine>::Role> roles();
    /** The same names as keys, for a line handed to a view inside a map. */
    QVariantMap toMap() const;
};

/**
 * The colour of a location's on-hand quantity. Both roads show a quantity below zero in red and
 * one above zero in green; they part at zero: the PC program's screens show an empty location
 * in red (nothing left there), the cloud's in green (nothing owed).
 */
QColor wifiLocationQtyColor(double qty);
QColor cloudLocationQtyColor(double qty);

} // namespace quelmar
