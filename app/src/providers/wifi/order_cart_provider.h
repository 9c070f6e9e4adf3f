#pragma once

#include "models/wifi/wifi_customer_model.h"
#include "models/wifi/wifi_product_model.h"
#include "models/wifi/wifi_supplier_model.h"
#include "providers/wifi/order_cart_state.h"
#include "providers/wifi/unsettled_order_send.h"

#include <QObject>
#include <QString>

#include <optional>

namespace quelmar {

/**
 * @brief The order cart of one order kind code ("SALE", "RECEIVE"), kept for the whole run.
 * Every operation replaces the state in one step and emits changed(); none fails.
 */
class OrderCartNotifier : public QObject
{
    Q_OBJECT

public:
    explicit OrderCartNotifier(QString code, QObject *parent = nullptr);

    const QString &code() const { return m_code; }
    const OrderCartState &state() const { return m_state; }
    bool isEmpty() const { return m_state.isEmpty(); }

    /** Adds to the line of the same item and location (two missing locations match), else appends a priced line. */
    void addProduct(const WifiProductModel &product, std::optional<QString> locationCode,
                    std::optional<QString> locationName, double qty);
    /** A quantity of 0 or less removes the line; an index outside the lines does nothing. */
    void updateQty(int index, double qty);
    void removeAt(int index);
    /** Moves a line; into another line of the same item at that location when there is one. */
    void changeLineLocation(int index, std::optional<QString> locationCode, std::optional<QString> locationName);
    /** Sets the customer and prices every line again by its price level. */
    void setCustomer(std::optional<WifiCustomerModel> customer);
    void setSupplier(std::optional<WifiSupplierModel> supplier);
    void setRemark(QString remark);
    /** Back to the empty cart: no lines, no partner, an empty remark. An unsettled send is kept. */
    void clear();

    /** Sends of this cart whose outcome is not known, until a later send settles them. */
    const std::optional<UnsettledOrderSend> &unsettledSend() const { return m_unsettled; }
    void setUnsettledSend(std::optional<UnsettledOrderSend> unsettled) { m_unsettled = std::move(unsettled); }

Q_SIGNALS:
    void changed();

private:
    void replace(OrderCartState state);
    bool isIndex(int index) const { return index >= 0 && index < int(m_state.lines.size()); }

    QString m_code;
    OrderCartState m_state;
    std::optional<UnsettledOrderSend> m_unsettled;
};

} // namespace quelmar
