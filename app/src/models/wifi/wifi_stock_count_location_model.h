/*
 * Declares a storage location row: optional texts plus two qint64 line counters that default to 0.
 * It is read singly or as a list through the table in fields().
 */
#pragma once

#include "models/json_model.h"

#include <QString>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief A storage location, in a count document with its progress or of the warehouse. */
struct WifiStockCountLocationModel {
    std::optional<QString> warehouseCode;
    std::optional<QString> warehouseName;
    std::optional<QString> orderNumber;
    std::optional<QString> locationCode;
    std::optional<QString> locationName;
    qint64 countedLine{};
    qint64 totalLine{};
    // Kept as free text. Nothing here compares it with fixed values.
    std::optional<QString> lineStatus;

    static const FieldTable<WifiStockCountLocationModel> &fields();
    static WifiStockCountLocationModel fromJson(const Json &json) { return fields().read(json); }
    static std::vector<WifiStockCountLocationModel> fromJsonList(const Json &list) { return fields().readList(list); }
    Json toJson() const { return fields().write(*this); }

    // The comparison is memberwise, so two rows for the same location with different counters are
    // not equal.
    bool operator==(const WifiStockCountLocationModel &) const = default;
};

} // namespace quelmar
