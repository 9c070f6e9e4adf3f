#pragma once

#include "models/json_model.h"
#include "models/api_issue_history_model.h"

namespace quelmar {

/** @brief The goods issued or sold in a date range; unlike receipts, its totals are required. */
struct ApiIssueHistoryCollectionModel {
    std::optional<QString> dateRangeText;
    std::optional<QString> fromDate;
    std::optional<QString> toDate;
    double actualQty = 0;
    double totalPrice = 0;
    double totalDiscount = 0;
    double totalGrand = 0;
    std::optional<std::vector<ApiIssueHistoryModel>> data;

    static const FieldTable<ApiIssueHistoryCollectionModel> &fields();
    static ApiIssueHistoryCollectionModel fromJson(const Json &json) { return fields().read(json); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const ApiIssueHistoryCollectionModel &) const = default;
};

} // namespace quelmar
