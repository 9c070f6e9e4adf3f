#pragma once

#include "app/screen_state.h"
#include "models/wifi/wifi_pending_order_model.h"
#include "screens/wifi/order/order_doc_type.h"

#include <QColor>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <vector>

namespace quelmar {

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
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    /** One map a card: "orderNo", "statusLabel", "statusColor", "partnerLine", "dateLine",
     *  "estimateLine" and "billLine" (each "" when not shown) and "pending". */
    Q_PROPERTY(QVariantList cards READ cards NOTIFY ordersChanged)
    Q_PROPERTY(int orderCount READ orderCount NOTIFY ordersChanged)

public:
    explicit WifiOrderListScreenState(QObject *parent = nullptr);

    static inline const QString pricePattern = QStringLiteral("#,##0.00");
    static inline const QString loadFailedMessage = QStringLiteral("ไม่สามารถอ่านรายการออเดอร์ได้");
    static inline const QString cancelFailedMessage = QStringLiteral("ยกเลิกออเดอร์ไม่สำเร็จ");
    static inline const QString failureTitle = QStringLiteral("ตรวจสอบ!");

    const OrderDocType &docType() const { return *m_docType; }
    QString docTypeCode() const { return m_docTypeCode; }
    void setDocTypeCode(const QString &code);
    QString todayTitle() const { return m_docType->todayTitle; }
    bool busy() const { return m_busy; }
    const std::vector<WifiPendingOrderModel> &orders() const { return m_orders; }
    int orderCount() const { return int(m_orders.size()); }
    QVariantList cards() const;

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
    void busyChanged();
    void ordersChanged();

protected:
    void opened() override;

private:
    void _setBusy(bool busy);

    QString m_docTypeCode;
    const OrderDocType *m_docType = &OrderDocType::sale();
    bool m_busy = false;
    std::vector<WifiPendingOrderModel> m_orders;
};

} // namespace quelmar
