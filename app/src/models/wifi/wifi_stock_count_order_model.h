/*
 * Declares a count document header made only of optional texts, so a default object has every
 * field as none. No status or type is checked here, and it reads from JSON singly or as a list.
 */
#pragma once

#include "models/json_model.h"

#include <QString>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief A stock count document. */
struct WifiStockCountOrderModel {
    std::optional<QString> warehouseCode;
    std::optional<QString> orderNumber;
    std::optional<QString> orderDate;
    std::optional<QString> stockCountType;
    std::optional<QString> orderStatus;
    std::optional<QString> remark;

    static const FieldTable<WifiStockCountOrderModel> &fields();
    static WifiStockCountOrderModel fromJson(const Json &json) { return fields().read(json); }
    static std::vector<WifiStockCountOrderModel> fromJsonList(const Json &list) { return fields().readList(list); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const WifiStockCountOrderModel &) const = default;
};

} // namespace quelmar
