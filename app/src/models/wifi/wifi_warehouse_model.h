/*
 * Declares a warehouse as two optional texts, read singly or as a list through fields().
 */
#pragma once

#include "models/json_model.h"

namespace quelmar {

/** @brief A warehouse of the PC program. */
struct WifiWarehouseModel {
    std::optional<QString> whouseCode;
    std::optional<QString> whouseName;

    static const FieldTable<WifiWarehouseModel> &fields();
    static WifiWarehouseModel fromJson(const Json &json) { return fields().read(json); }
    static std::vector<WifiWarehouseModel> fromJsonList(const Json &list) { return fields().readList(list); }
    Json toJson() const { return fields().write(*this); }

    // Memberwise on both texts, so none and "" are not equal.
    bool operator==(const WifiWarehouseModel &) const = default;
};

} // namespace quelmar
