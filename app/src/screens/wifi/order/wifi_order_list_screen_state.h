#pragma once

#include "app/row_list_model.h"
#include "app/screen_state.h"
#include "models/wifi/wifi_pending_order_model.h"
#include "screens/wifi/order/order_doc_type.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <vector>

namespace quelmar {

/** @brief An order as its card shows it; a line that is not shown is "". */
struct OrderCardRow {
    QString orderNo;
    QString statusLabel;
    QColor statusColor;
    QString partnerLine;
    QString dateLine;
    QString estimateLine;
    QString billLine;
    bool pending = false;
};

/**
 * @brief Today's orders of one kind sent from this device to the PC program, in the active
 * warehouse, with their state there; an order still waiting can be cancelled.
 */
class WifiOrderListScreenState : public ScreenState
{
    Q_OBJECT
    QML_ELEMENT

    /** The kind's code, "SALE" or "RECEIVE"; any other text is shown as a sale order. */
    Q_PROPERTY(QString docType READ docTypeCode WRITE setDocTypeCode NOTIFY docTypeChanged)
    Q_PROPERTY(QString todayTitle READ todayTitle NOTIFY docTypeChanged)
    /** Roles "orderNo", "statusLabel", "statusColor", "partnerLine", "dateLine",
     *  "estimateLine" and "billLine" (each "" when not shown) and "pending". */
    Q_PROPERTY(QAbstractListModel *cards READ cardModel CONSTANT)
    Q_PROPERTY(int orderCount READ orderCount NOTIFY ordersChanged)

public:
    explicit WifiOrderListScreenState(QObject *parent = nullptr);

    static inline const QString pricePattern = QStringLiteral("#,##0.00");
    static inline const QString failureTitle = QStringLiteral("ตรวจสอบ!");
    /** Said while a cancel waits for the PC program to finish an earlier cancel of the order. */
    static inline const QString cancelWaitingNote =
        QStringLiteral("กำลังรอเครื่องคอมพิวเตอร์ยกเลิกออเดอร์ที่สั่งไปครั้งแรกให้เสร็จ\n"
                       "แอปจะสั่งยกเลิกใหม่ก็ต่อเมื่อแน่ใจว่าเครื่องยังไม่ได้ยกเลิก");
    /** The alert while a cancel is unsettled: it went out, and no answer came. */
    static QString cancelUnsettledMessage();
    /** The alert after an answer that did not read, today's orders unreadable too: the failure's
     *  @p text, and that the order may be cancelled. */
    static QString cancelUnreadableMessage(const QString &text);

    const OrderDocType &docType() const { return *m_docType; }
    QString docTypeCode() const { return m_docTypeCode; }
    void setDocTypeCode(const QString &code);
    QString todayTitle() const { return m_docType->todayTitle; }
    const std::vector<WifiPendingOrderModel> &orders() const { return m_orders; }
    int orderCount() const { return int(m_orders.size()); }
    const std::vector<OrderCardRow> &cards() const { return m_cards.rows(); }
    QAbstractListModel *cardModel() { return &m_cards; }

    /** The colour of an order's status pill and label. */
    static QColor _statusColor(const WifiPendingOrderModel &order);
    static QString confirmMessageOf(const WifiPendingOrderModel &order);

    Q_INVOKABLE void load() { _load(); }
    /** Cancels the order shown at @p index, after asking. */
    Q_INVOKABLE void cancel(int index);

    QCoro::Task<> _load();
    QCoro::Task<> _cancel(WifiPendingOrderModel order);

Q_SIGNALS:
    void docTypeChanged();
    void ordersChanged();

protected:
    void opened() override;

private:
    QCoro::Task<std::vector<WifiPendingOrderModel>> _fetch();
    /**
     * Cancels the order @p orderNo, and never twice. True when the PC program said it did (the
     * page then loads today's orders); false when today's orders, as read here, already show what
     * became of it.
     *
     * A cancel whose outcome is not known (no answer, or one that did not read) may have been
     * carried out all the same: it is remembered for the run (AppState::unsettledCancels), and
     * today's orders are read at once; the cards show what they say. Before the next cancel of
     * that order they are read again, while the PC program may still be at work on the first
     * for as long as that may last (readUntilShown); an order no longer waiting is not cancelled
     * again.
     */
    QCoro::Task<bool> _cancelAtPc(QString orderNo);
    void _showOrders(std::vector<WifiPendingOrderModel> orders);
    /** The cards follow the orders: changed cards change, new ones are inserted. */
    void _showCards();
    OrderCardRow _cardOf(const WifiPendingOrderModel &order) const;

    QString m_docTypeCode;
    const OrderDocType *m_docType = &OrderDocType::sale();
    std::vector<WifiPendingOrderModel> m_orders;
    RowListModel<OrderCardRow> m_cards{{RowListModel<OrderCardRow>::field("orderNo", &OrderCardRow::orderNo),
                                        RowListModel<OrderCardRow>::field("statusLabel", &OrderCardRow::statusLabel),
                                        RowListModel<OrderCardRow>::field("statusColor", &OrderCardRow::statusColor),
                                        RowListModel<OrderCardRow>::field("partnerLine", &OrderCardRow::partnerLine),
                                        RowListModel<OrderCardRow>::field("dateLine", &OrderCardRow::dateLine),
                                        RowListModel<OrderCardRow>::field("estimateLine", &OrderCardRow::estimateLine),
                                        RowListModel<OrderCardRow>::field("billLine", &OrderCardRow::billLine),
                                        RowListModel<OrderCardRow>::field("pending", &OrderCardRow::pending)},
                                       [](const OrderCardRow &row) { return row.orderNo; }};
};

} // namespace quelmar
