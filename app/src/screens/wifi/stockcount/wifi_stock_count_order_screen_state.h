#pragma once

#include "app/screen_state.h"
#include "models/wifi/wifi_stock_count_order_model.h"
#include "app/row_list_model.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <vector>

namespace quelmar {

/** @brief A count document as its card shows it. */
struct StockCountOrderRow {
    QString number;
    QString meta;
    QString remark;
};

/**
 * @brief The count documents of the active warehouse within a date range; a tap opens the
 * document's locations. The range is the calendar days from a week back to today when the page
 * opens (the run's clock, in the PC's time zone); the ends are days, never times of day.
 */
class WifiStockCountOrderScreenState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString fromText READ fromText NOTIFY rangeChanged)
    Q_PROPERTY(QString toText READ toText NOTIFY rangeChanged)
    /** Roles: "number", "meta", "remark". */
    Q_PROPERTY(QAbstractListModel *orders READ orders CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY ordersChanged)
    Q_PROPERTY(bool pickerOpen READ pickerOpen NOTIFY pickerChanged)
    Q_PROPERTY(QDate pickerInitial READ pickerInitial NOTIFY pickerChanged)
    Q_PROPERTY(QDate pickerFirst READ pickerFirst NOTIFY pickerChanged)
    Q_PROPERTY(QDate pickerLast READ pickerLast NOTIFY pickerChanged)

public:
    explicit WifiStockCountOrderScreenState(QObject *parent = nullptr);

    static inline const QString apiDate = QStringLiteral("dd/MM/yyyy");
    static inline const QString failureTitle = QStringLiteral("ตรวจสอบ!");
    static inline const QDate firstPickable{2020, 1, 1};

    QDate fromDate() const { return m_fromDate; }
    QDate toDate() const { return m_toDate; }
    QString fromText() const { return m_fromDate.toString(apiDate); }
    QString toText() const { return m_toDate.toString(apiDate); }
    QAbstractListModel *orders() { return &m_rows; }
    const StockCountOrderRow &rowAt(int index) const { return m_rows.rows().at(size_t(index)); }
    int count() const { return int(m_orders.size()); }
    const std::vector<WifiStockCountOrderModel> &orderList() const { return m_orders; }

    bool pickerOpen() const { return m_pickerOpen; }
    QDate pickerInitial() const { return m_pickerInitial; }
    QDate pickerFirst() const { return firstPickable; }
    QDate pickerLast() const { return m_pickerLast; }

    Q_INVOKABLE void load() { _load(); }
    Q_INVOKABLE void pickDate(bool from) { _pickDate(from); }
    /** The date picker closed with @p picked, or with an invalid date when cancelled. */
    Q_INVOKABLE void closeDatePicker(QDate picked);
    Q_INVOKABLE void openOrder(int index);

    QCoro::Task<> _load();
    /** Completes when the picker has closed and, after a pick, the reload has ended. */
    QCoro::Task<> _pickDate(bool from);

Q_SIGNALS:
    void rangeChanged();
    void ordersChanged();
    void pickerChanged();
    void datePickerClosed(QDate picked);

protected:
    void opened() override;

private:
    void _showOrders();

    QDate m_fromDate;
    QDate m_toDate;
    std::vector<WifiStockCountOrderModel> m_orders;
    RowListModel<StockCountOrderRow> m_rows{{RowListModel<StockCountOrderRow>::field("number", &StockCountOrderRow::number),
                                             RowListModel<StockCountOrderRow>::field("meta", &StockCountOrderRow::meta),
                                             RowListModel<StockCountOrderRow>::field("remark", &StockCountOrderRow::remark)},
                                            [](const StockCountOrderRow &row) { return row.number; }};
    bool m_pickerOpen = false;
    QDate m_pickerInitial;
    QDate m_pickerLast;
};

} // namespace quelmar
