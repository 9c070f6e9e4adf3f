#pragma once

#include "models/json_model.h"

#include <QString>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief A customer; PriceSeq is the price level, none when the PC program sends none. */
struct WifiCustomerModel {
    std::optional<QString> customerCode;
    std::optional<QString> customerName;
    std::optional<qint64> priceSeq;
    std::optional<QString> address1;
    std::optional<QString> address2;

    static const FieldTable<WifiCustomerModel> &fields();
    static WifiCustomerModel fromJson(const Json &json) { return fields().read(json); }
    static std::vector<WifiCustomerModel> fromJsonList(const Json &list) { return fields().readList(list); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const WifiCustomerModel &) const = default;
};

} // namespace quelmar
