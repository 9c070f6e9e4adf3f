#pragma once

#include "models/wifi/wifi_customer_model.h"
#include "models/wifi/wifi_supplier_model.h"
#include "providers/wifi/order_cart_line.h"

#include <QString>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief The content of one order cart, an immutable value. */
struct OrderCartState {
    std::vector<OrderCartLine> lines;
    std::optional<WifiCustomerModel> customer;
    std::optional<WifiSupplierModel> supplier;
    QString remark;

    /** New lines and/or remark; the partners are always kept. */
    OrderCartState copyWith(std::optional<std::vector<OrderCartLine>> newLines,
                            std::optional<QString> newRemark = std::nullopt) const
    {
        OrderCartState copy = *this;
        if (newLines)
            copy.lines = std::move(*newLines);
        if (newRemark)
            copy.remark = std::move(*newRemark);
        return copy;
    }

    /** No lines, no partners, an empty remark. */
    static OrderCartState empty() { return {}; }

    bool isEmpty() const { return lines.empty(); }
    /** The number of lines, not the sum of quantities. */
    int itemCount() const { return int(lines.size()); }
    double totalQty() const;
    /** Quantity times estimated price over the lines; lines priced by quantity tiers add 0. */
    double estimatedTotal() const;
    bool hasPriceLevelItem() const;

    bool operator==(const OrderCartState &) const = default;
};

} // namespace quelmar
