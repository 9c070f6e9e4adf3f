#pragma once

#include "models/wifi/wifi_customer_model.h"
#include "models/wifi/wifi_supplier_model.h"
#include "screens/wifi/order/pickers/wifi_order_product_picker_screen_state.h"

#include <QVariant>

#include <optional>
#include <variant>

namespace quelmar {

/** @brief The partner chosen in the partner picker, as the record it was listed from. */
using OrderPartner = std::variant<WifiCustomerModel, WifiSupplierModel>;

/**
 * The product picker's pop value back as a pick; none for back (no value) or a value without
 * an item code. A location is kept only when the picker sent one.
 */
std::optional<OrderProductPick> readProductPick(const QVariant &popped);

/**
 * The partner picker's pop value back as the customer or supplier record, every field kept
 * (the customer's price level included); none for back or a value of no known kind.
 */
std::optional<OrderPartner> readPartnerPick(const QVariant &popped);

} // namespace quelmar
