/*
 * Holds one stock-limit row. The code, barcode and texts are optional, while the quantity, unit
 * cost, unit price and the two limits are doubles that start at 0. fromJsonList reads a whole list
 * through the same field table, and == compares all ten members.
 */
#pragma once

#include "models/json_model.h"

namespace quelmar {

/** @brief An item under its minimum or over its maximum stock. */
struct ApiMinMaxModel {
    std::optional<QString> itemCode;
    std::optional<QString> barcode;
    std::optional<QString> itemDescription;
    double quantity = 0;
    std::optional<QString> unitCode;
    double unitCost = 0;
    double unitPrice = 0;
    std::optional<QString> itemGroupName;
    double minStock = 0;
    double maxStock = 0;

    static const FieldTable<ApiMinMaxModel> &fields();
    static ApiMinMaxModel fromJson(const Json &json) { return fields().read(json); }
    static std::vector<ApiMinMaxModel> fromJsonList(const Json &list) { return fields().readList(list); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const ApiMinMaxModel &) const = default;
};

} // namespace quelmar
