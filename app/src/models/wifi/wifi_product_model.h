/*
 * Declares a product made of optional texts, doubles for cost, price and stock limits, the active
 * flag, four extra prices and an enablePriceLevel flag. The numbers and flags default to 0 and
 * false.
 */
#pragma once

#include "models/json_model.h"

#include <QString>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief A product found by barcode; ExtraPrice1 to 4 are the prices of the customer price levels. */
struct WifiProductModel {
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
    double extraPrice1{};
    double extraPrice2{};
    double extraPrice3{};
    double extraPrice4{};
    bool enablePriceLevel{};

    static const FieldTable<WifiProductModel> &fields();
    static WifiProductModel fromJson(const Json &json) { return fields().read(json); }
    Json toJson() const { return fields().write(*this); }

    // Two products are equal only if all 17 members match, with the doubles compared exactly.
    bool operator==(const WifiProductModel &) const = default;
};

} // namespace quelmar
