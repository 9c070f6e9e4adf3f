/*
 * Holds one received line: texts are optional, and the four amounts are doubles starting at 0. It
 * has no fromJsonList, and it is held as a vector in ApiReceiveHistoryCollectionModel's data.
 * fromJson and toJson go through fields(), and == compares all eighteen members.
 */
#pragma once

#include "models/json_model.h"

namespace quelmar {

/** @brief One line of goods received. */
struct ApiReceiveHistoryModel {
    std::optional<QString> orderNumber;
    std::optional<QString> itemCode;
    std::optional<QString> itemDescription1;
    std::optional<QString> itemDescription2;
    std::optional<QString> unitCode;
    std::optional<QString> operationCode;
    std::optional<QString> operationName;
    std::optional<QString> itemGroupCode;
    std::optional<QString> itemGroupName;
    double actualQty = 0;
    double costUnit = 0;
    double totalCost = 0;
    double priceUnit = 0;
    std::optional<QString> actualDate;
    std::optional<QString> actualBy;
    std::optional<QString> supplier;
    std::optional<QString> desc1;
    std::optional<QString> desc2;

    static const FieldTable<ApiReceiveHistoryModel> &fields();
    static ApiReceiveHistoryModel fromJson(const Json &json) { return fields().read(json); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const ApiReceiveHistoryModel &) const = default;
};

} // namespace quelmar
