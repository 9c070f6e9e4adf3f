/*
 * Holds one issued or sold line as read from a cloud answer: every text is optional, while the
 * five amounts are doubles starting at 0. ApiIssueHistoryCollectionModel keeps these lines in its
 * data list. fromJson and toJson run through fields(), and the defaulted == compares every member.
 */
#pragma once

#include "models/json_model.h"

namespace quelmar {

/** @brief One line of goods issued or sold. */
struct ApiIssueHistoryModel {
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
    double salesValue = 0;
    double totalPrice = 0;
    double costUnit = 0;
    double priceUnit = 0;
    std::optional<QString> actualDate;
    std::optional<QString> actualBy;
    std::optional<QString> customer;

    static const FieldTable<ApiIssueHistoryModel> &fields();
    static ApiIssueHistoryModel fromJson(const Json &json) { return fields().read(json); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const ApiIssueHistoryModel &) const = default;
};

} // namespace quelmar
