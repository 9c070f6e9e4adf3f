/*
 * Builds, once on first use, the table that maps each cloud dashboard key to its ApiDashboardModel
 * figure. All six are marked Required, and each key must match the cloud's spelling exactly.
 */
#include "api_dashboard_model.h"

namespace quelmar {

const FieldTable<ApiDashboardModel> &ApiDashboardModel::fields()
{
    static const auto table = FieldTable<ApiDashboardModel>()
        .add("TotalInventQuantity", &ApiDashboardModel::totalInventQuantity, Required)
        .add("TotalSaleValue", &ApiDashboardModel::totalSaleValue, Required)
        .add("TotalCost", &ApiDashboardModel::totalCost, Required)
        .add("TotalSaleToday", &ApiDashboardModel::totalSaleToday, Required)
        .add("TotalDiscount", &ApiDashboardModel::totalDiscount, Required)
        .add("TotalGrossProfit", &ApiDashboardModel::totalGrossProfit, Required);
    return table;
}

} // namespace quelmar
