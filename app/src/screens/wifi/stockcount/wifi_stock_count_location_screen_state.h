#pragma once

#include "app/screen_state.h"
#include "models/wifi/wifi_stock_count_location_model.h"
#include "models/wifi/wifi_stock_count_order_model.h"
#include "app/row_list_model.h"

#include <QAbstractItemModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <vector>

namespace quelmar {

/** @brief A location of a count document with its progress, as its card shows it. */
struct StockCountLocationRow {
    QString name;
    QString code;
    QString progress;
    bool done = false;
    double fraction = 0;
};

/**
 * @brief The storage locations of one count document with their progress; a tap counts a
 * location, and coming back from counting reads the progress again.
 */
class WifiStockCountLocationScreenState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    /** The count document, as handed by the document list. */
    Q_PROPERTY(QVariantMap order READ order WRITE setOrder NOTIFY orderChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY orderChanged)
    /** Roles: "name", "code", "progress", "done", "fraction". */
    Q_PROPERTY(QAbstractListModel *locations READ locations CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY locationsChanged)

public:
    explicit WifiStockCountLocationScreenState(QObject *parent = nullptr);

    static inline const QString failureTitle = QStringLiteral("ตรวจสอบ!");

    /** Counted once it has lines and every one of them is counted. */
    static bool isDone(const WifiStockCountLocationModel &location);
    /** The part of the bar filled: 0 without lines, at most 1. */
    static double fractionOf(const WifiStockCountLocationModel &location);

    QVariantMap order() const { return m_orderArg; }
    void setOrder(const QVariantMap &order);
    QString subtitle() const;
    QAbstractListModel *locations() { return &m_rows; }
    int count() const { return int(m_locations.size()); }
    const std::vector<WifiStockCountLocationModel> &locationList() const { return m_locations; }
    /** The row the view shows at @p index. */
    const StockCountLocationRow &rowAt(int index) const { return m_rows.rows().at(size_t(index)); }

    Q_INVOKABLE void load() { _load(); }
    Q_INVOKABLE void openScan(int index);

    QCoro::Task<> _load();
    /** Completes when the scan page has closed and the progress is read again. */
    QCoro::Task<> _openScan(WifiStockCountLocationModel location);

Q_SIGNALS:
    void orderChanged();
    void locationsChanged();

protected:
    void opened() override;

private:

    QVariantMap m_orderArg;
    WifiStockCountOrderModel m_order;
    std::vector<WifiStockCountLocationModel> m_locations;
    RowListModel<StockCountLocationRow> m_rows{
        {RowListModel<StockCountLocationRow>::field("name", &StockCountLocationRow::name),
         RowListModel<StockCountLocationRow>::field("code", &StockCountLocationRow::code),
         RowListModel<StockCountLocationRow>::field("progress", &StockCountLocationRow::progress),
         RowListModel<StockCountLocationRow>::field("done", &StockCountLocationRow::done),
         RowListModel<StockCountLocationRow>::field("fraction", &StockCountLocationRow::fraction)},
        [](const StockCountLocationRow &row) { return row.code; }};
};

} // namespace quelmar
