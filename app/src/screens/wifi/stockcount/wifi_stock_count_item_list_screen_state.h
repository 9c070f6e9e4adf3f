/*
 * Declares the item-list page state and the row type its cards show. For each argument the state
 * keeps both the raw map QML set and the parsed model: the map is used for change checks and for
 * reading back, the model for requests. m_rows exposes each StockCountItemRow field as a named
 * role, with the item code as the row key. Rows are rebuilt from m_items by the filter.
 */
#pragma once

#include "app/screen_state.h"
#include "models/wifi/wifi_stock_count_item_model.h"
#include "models/wifi/wifi_stock_count_location_model.h"
#include "models/wifi/wifi_stock_count_order_model.h"
#include "app/row_list_model.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <vector>

namespace quelmar {

/** @brief An item line of a count location as its card shows it; "diff" is "" until counted. */
struct StockCountItemRow {
    // Taken from the item's isCounted(); the uncounted filter drops rows where this is true.
    bool counted = false;
    QString description;
    QString code;
    // The counted and on-hand figures joined as "counted / on hand", both formatted with
    // qtyPattern.
    QString qty;
    // Prefixed text of diffQty; empty while the line is uncounted.
    QString diff;
    // The success, warning or danger colour chosen by the sign of diffQty.
    QColor diffColor;
};

/**
 * @brief The item lines of one location of a count document, read-only, with what is counted
 * so far; a filter keeps to the lines not counted yet without asking the PC program again.
 */
class WifiStockCountItemListScreenState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QVariantMap order READ order WRITE setOrder NOTIFY argsChanged)
    Q_PROPERTY(QVariantMap location READ location WRITE setLocation NOTIFY argsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY argsChanged)
    Q_PROPERTY(bool onlyUncounted READ onlyUncounted WRITE setOnlyUncounted NOTIFY shownChanged)
    /** Roles: "counted", "description", "code", "qty", "diff", "diffColor". */
    Q_PROPERTY(QAbstractListModel *items READ items CONSTANT)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY shownChanged)

public:
    explicit WifiStockCountItemListScreenState(QObject *parent = nullptr);

    // The number pattern used for the counted, on-hand and diff figures.
    static inline const QString qtyPattern = QStringLiteral("#,##0.###");
    // The title of the alert shown when loading the lines fails.
    static inline const QString failureTitle = QStringLiteral("ตรวจสอบ!");

    // Returns the map as QML set it, not the parsed model.
    QVariantMap order() const { return m_orderArg; }
    void setOrder(const QVariantMap &order);
    QVariantMap location() const { return m_locationArg; }
    void setLocation(const QVariantMap &location);
    QString subtitle() const;
    bool onlyUncounted() const { return m_onlyUncounted; }
    void setOnlyUncounted(bool on);
    QAbstractListModel *items() { return &m_rows; }
    // Counts the rows shown after filtering, not every loaded line.
    int shownCount() const { return m_rows.count(); }
    // Every line from the last successful load, unfiltered.
    const std::vector<WifiStockCountItemModel> &allItems() const { return m_items; }
    // The index is into the filtered rows, the same order the view shows.
    const StockCountItemRow &rowAt(int index) const { return m_rows.rows().at(size_t(index)); }

    // Starts the load and does not wait for it to finish.
    Q_INVOKABLE void load() { _load(); }
    QCoro::Task<> _load();

Q_SIGNALS:
    // Shared by order, location and subtitle, since any change of argument can change the
    // subtitle.
    void argsChanged();
    // Shared by onlyUncounted and shownCount, both emitted after each filter pass.
    void shownChanged();

protected:
    void opened() override;

private:
    void _applyFilter();

    // Raw maps kept so that setting an equal map again is recognised and ignored.
    QVariantMap m_orderArg;
    QVariantMap m_locationArg;
    WifiStockCountOrderModel m_order;
    WifiStockCountLocationModel m_location;
    bool m_onlyUncounted = false;
    std::vector<WifiStockCountItemModel> m_items;
    // The role names follow the field order here, and each row is keyed by its item code.
    RowListModel<StockCountItemRow> m_rows{{RowListModel<StockCountItemRow>::field("counted", &StockCountItemRow::counted),
                                            RowListModel<StockCountItemRow>::field("description", &StockCountItemRow::description),
                                            RowListModel<StockCountItemRow>::field("code", &StockCountItemRow::code),
                                            RowListModel<StockCountItemRow>::field("qty", &StockCountItemRow::qty),
                                            RowListModel<StockCountItemRow>::field("diff", &StockCountItemRow::diff),
                                            RowListModel<StockCountItemRow>::field("diffColor", &StockCountItemRow::diffColor)},
                                           [](const StockCountItemRow &row) { return row.code; }};
};

} // namespace quelmar
