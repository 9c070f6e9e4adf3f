/*
 * Declares a supplier as four optional texts, read from JSON singly or as a list through fields().
 * Unlike the customer model, it keeps only Address1.
 */
#pragma once

#include "models/json_model.h"

#include <QString>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief A supplier. */
struct WifiSupplierModel {
    std::optional<QString> supplierCode;
    std::optional<QString> supplierName;
    std::optional<QString> phone;
    std::optional<QString> address1;

    static const FieldTable<WifiSupplierModel> &fields();
    static WifiSupplierModel fromJson(const Json &json) { return fields().read(json); }
    static std::vector<WifiSupplierModel> fromJsonList(const Json &list) { return fields().readList(list); }
    Json toJson() const { return fields().write(*this); }

    // Memberwise equality, in which a field that is none differs from one holding "".
    bool operator==(const WifiSupplierModel &) const = default;
};

} // namespace quelmar
