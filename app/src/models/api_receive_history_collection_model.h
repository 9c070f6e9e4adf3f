#pragma once

#include "models/json_model.h"
#include "models/api_receive_history_model.h"

namespace quelmar {

/** @brief The goods received in a date range, with totals; "data" absent gives no list. */
struct ApiReceiveHistoryCollectionModel {
    std::optional<QString> dateRangeText;
    std::optional<QString> fromDate;
    std::optional<QString> toDate;
    double actualQty = 0;
    double totalCost = 0;
    std::optional<std::vector<ApiReceiveHistoryModel>> data;

    static const FieldTable<ApiReceiveHistoryCollectionModel> &fields();
    static ApiReceiveHistoryCollectionModel fromJson(const Json &json) { return fields().read(json); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const ApiReceiveHistoryCollectionModel &) const = default;
};

} // namespace quelmar
