#pragma once

#include "models/json_model.h"

namespace quelmar {

/** @brief The stock totals of one warehouse; every figure is required. */
struct ApiDashboardModel {
    double totalInventQuantity = 0;
    double totalSaleValue = 0;
    double totalCost = 0;
    double totalSaleToday = 0;
    double totalDiscount = 0;
    double totalGrossProfit = 0;

    static const FieldTable<ApiDashboardModel> &fields();
    static ApiDashboardModel fromJson(const Json &json) { return fields().read(json); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const ApiDashboardModel &) const = default;
};

} // namespace quelmar
