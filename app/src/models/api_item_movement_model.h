/*
 * Holds one stock movement of an item as decoded from the cloud: texts are optional, while
 * quantities and unit prices are plain doubles starting at 0. Unlike the history lines it has
 * fromJsonList, which reads a whole JSON list into a vector through fields().readList. The
 * defaulted == compares every member.
 */
#pragma once

#include "models/json_model.h"

namespace quelmar {

/** @brief One stock movement of an item. */
struct ApiItemMovementModel {
    std::optional<QString> referNumber;
    std::optional<QString> itemCode;
    std::optional<QString> itemDescription1;
    std::optional<QString> operationCode;
    std::optional<QString> operationName;
    double lastOnhandQty = 0;
    double actualQty = 0;
    double balanceQty = 0;
    std::optional<QString> itemGroupCode;
    std::optional<QString> itemGroupName;
    std::optional<QString> itemDescription2;
    double priceUnit = 0;
    double costUnit = 0;
    std::optional<QString> actualDate;
    std::optional<QString> actualBy;
    std::optional<QString> location;
    std::optional<QString> refer1;

    static const FieldTable<ApiItemMovementModel> &fields();
    static ApiItemMovementModel fromJson(const Json &json) { return fields().read(json); }
    static std::vector<ApiItemMovementModel> fromJsonList(const Json &list) { return fields().readList(list); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const ApiItemMovementModel &) const = default;
};

} // namespace quelmar
