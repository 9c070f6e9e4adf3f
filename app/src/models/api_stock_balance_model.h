/*
 * Holds one item's balance at one location. inventId is a plain qint64 and isActive a bool
 * starting false; the quantities and prices are doubles starting at 0, and every text is optional.
 * fromJsonList reads a whole list through the same table, and == compares all eighteen members.
 */
#pragma once

#include "models/json_model.h"

namespace quelmar {

/** @brief The balance of one item at one storage location. */
struct ApiStockBalanceModel {
    qint64 inventId = 0;
    std::optional<QString> whouseCode;
    std::optional<QString> whouseName;
    std::optional<QString> locationCode;
    std::optional<QString> locationName;
    double onhandQty = 0;
    std::optional<QString> itemCode;
    std::optional<QString> itemDescription1;
    std::optional<QString> itemDescription2;
    std::optional<QString> unitCode;
    std::optional<QString> unitName;
    std::optional<QString> itemGroupCode;
    std::optional<QString> itemGroupName;
    double costUnit = 0;
    double priceUnit = 0;
    double minStock = 0;
    double maxStock = 0;
    bool isActive = false;

    static const FieldTable<ApiStockBalanceModel> &fields();
    static ApiStockBalanceModel fromJson(const Json &json) { return fields().read(json); }
    static std::vector<ApiStockBalanceModel> fromJsonList(const Json &list) { return fields().readList(list); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const ApiStockBalanceModel &) const = default;
};

} // namespace quelmar
