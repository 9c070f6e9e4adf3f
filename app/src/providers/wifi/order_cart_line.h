#pragma once

#include "models/wifi/wifi_customer_model.h"

#include <QString>

#include <optional>

namespace quelmar {

/** @brief One line of an order cart, an immutable value. */
struct OrderCartLine {
    QString itemCode;
    QString description;
    QString unitName;
    double qty = 0;
    double estimatedPrice = 0;
    double priceUnit = 0;
    double extraPrice1 = 0;
    double extraPrice2 = 0;
    double extraPrice3 = 0;
    double extraPrice4 = 0;
    std::optional<QString> locationCode;
    std::optional<QString> locationName;
    /** The PC program prices the item by quantity tiers itself. */
    bool enablePriceLevel = false;

    OrderCartLine copyWith(std::optional<double> newQty, std::optional<double> newEstimatedPrice = std::nullopt) const
    {
        OrderCartLine copy = *this;
        if (newQty)
            copy.qty = *newQty;
        if (newEstimatedPrice)
            copy.estimatedPrice = *newEstimatedPrice;
        return copy;
    }

    /**
     * @brief The unit price for a customer's price level: levels 1 to 4 take their extra price,
     * any other level (or no customer) the normal price; a price not above 0 falls back to it.
     */
    double priceFor(const std::optional<WifiCustomerModel> &customer) const;

    bool operator==(const OrderCartLine &) const = default;
};

} // namespace quelmar
