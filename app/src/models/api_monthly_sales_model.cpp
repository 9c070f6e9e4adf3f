/*
 * Maps the lowercase "month" and "sales" keys to ApiMonthlySalesModel, and marks both as Required.
 */
#include "api_monthly_sales_model.h"

namespace quelmar {

const FieldTable<ApiMonthlySalesModel> &ApiMonthlySalesModel::fields()
{
    static const auto table = FieldTable<ApiMonthlySalesModel>()
        .add("month", &ApiMonthlySalesModel::month, Required)
        .add("sales", &ApiMonthlySalesModel::sales, Required);
    return table;
}

} // namespace quelmar
