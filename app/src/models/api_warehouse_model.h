/*
 * Declares the warehouse record, with readers for one JSON object or a list of them and a writer,
 * all going through its field table.
 */
#pragma once

#include "models/json_model.h"

namespace quelmar {

/** @brief A cloud warehouse of the user. */
struct ApiWarehouseModel {
    std::optional<QString> whouseCode;
    std::optional<QString> whouseName;

    static const FieldTable<ApiWarehouseModel> &fields();
    static ApiWarehouseModel fromJson(const Json &json) { return fields().read(json); }
    // The whole list fails with JsonReadError if the value is not an array or if any element is
    // not an object.
    static std::vector<ApiWarehouseModel> fromJsonList(const Json &list) { return fields().readList(list); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const ApiWarehouseModel &) const = default;
};

} // namespace quelmar
