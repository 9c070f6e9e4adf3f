/*
 * Declares one sale line of the customer display. Its members map to JSON through the table built
 * in fields(). Code and description may be absent, and qty, price and discount start at 0.
 */
#pragma once

#include "models/json_model.h"

#include <QString>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief One sale line on the customer display. */
struct WifiCdsItemModel {
    std::optional<QString> itemCode;
    std::optional<QString> description;
    double qty{};
    double price{};
    double discount{};

    static const FieldTable<WifiCdsItemModel> &fields();
    static WifiCdsItemModel fromJson(const Json &json) { return fields().read(json); }
    Json toJson() const { return fields().write(*this); }

    // The comparison is memberwise, and the doubles compare exactly, so a qty of 0.1 + 0.2 is not
    // equal to a qty of 0.3.
    bool operator==(const WifiCdsItemModel &) const = default;
};

} // namespace quelmar
