/*
 * Declares one stock row that joins warehouse, location, item, unit, group, cost, price and
 * stock-limit data with image flags. It is read from and written to JSON through fields().
 */
#pragma once

#include "models/json_model.h"

#include <QString>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief One stock row of an item in a warehouse at a storage location. */
struct WifiInventoryModel {
    // The only integer member, and it defaults to 0.
    qint64 inventId{};
    std::optional<QString> whouseCode;
    std::optional<QString> whouseName;
    std::optional<QString> locationCode;
    std::optional<QString> locationName;
    // Quantities, costs and limits are doubles, so the defaulted equality compares them exactly.
    double onhandQty{};
    std::optional<QString> itemCode;
    std::optional<QString> itemDescription1;
    std::optional<QString> itemDescription2;
    std::optional<QString> unitCode;
    std::optional<QString> unitName;
    std::optional<QString> itemGroupCode;
    std::optional<QString> itemGroupName;
    double costUnit{};
    double priceUnit{};
    double minStock{};
    double maxStock{};
    bool isActive{};
    bool isDefaultLocation{};
    bool hasImage{};
    std::optional<QString> imageDate;

    static const FieldTable<WifiInventoryModel> &fields();
    static WifiInventoryModel fromJson(const Json &json) { return fields().read(json); }
    // Reads a JSON list into rows with the same table that fromJson uses.
    static std::vector<WifiInventoryModel> fromJsonList(const Json &list) { return fields().readList(list); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const WifiInventoryModel &) const = default;
};

} // namespace quelmar
