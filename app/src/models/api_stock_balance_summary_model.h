/*
 * Holds one item's balance in one warehouse. Texts are optional; cost, price, on-hand quantity and
 * the two stock limits are doubles starting at 0; hasImage is a bool starting false, next to an
 * optional imageDate. fromJsonList reads a whole list through the same field table, and ==
 * compares all seventeen members.
 */
#pragma once

#include "models/json_model.h"

namespace quelmar {

/** @brief The balance of one item in one warehouse. */
struct ApiStockBalanceSummaryModel {
    std::optional<QString> whouseCode;
    std::optional<QString> whouseName;
    std::optional<QString> itemCode;
    std::optional<QString> barcode;
    std::optional<QString> itemDescription1;
    std::optional<QString> itemDescription2;
    std::optional<QString> unitCode;
    std::optional<QString> unitName;
    std::optional<QString> itemGroupCode;
    std::optional<QString> itemGroupName;
    double costUnit = 0;
    double priceUnit = 0;
    double onhandQty = 0;
    double minStock = 0;
    double maxStock = 0;
    bool hasImage = false;
    std::optional<QString> imageDate;

    static const FieldTable<ApiStockBalanceSummaryModel> &fields();
    static ApiStockBalanceSummaryModel fromJson(const Json &json) { return fields().read(json); }
    static std::vector<ApiStockBalanceSummaryModel> fromJsonList(const Json &list) { return fields().readList(list); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const ApiStockBalanceSummaryModel &) const = default;
};

} // namespace quelmar
