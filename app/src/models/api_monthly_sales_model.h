/*
 * Holds one chart point: a month text and its sales figure, neither of them optional. fromJsonList
 * reads the whole chart list through the same table, and == compares both members.
 */
#pragma once

#include "models/json_model.h"

namespace quelmar {

/** @brief One month of the sales chart. */
struct ApiMonthlySalesModel {
    QString month;
    double sales = 0;

    static const FieldTable<ApiMonthlySalesModel> &fields();
    static ApiMonthlySalesModel fromJson(const Json &json) { return fields().read(json); }
    static std::vector<ApiMonthlySalesModel> fromJsonList(const Json &list) { return fields().readList(list); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const ApiMonthlySalesModel &) const = default;
};

} // namespace quelmar
