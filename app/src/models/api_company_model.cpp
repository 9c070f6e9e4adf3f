#include "api_company_model.h"

namespace quelmar {

const FieldTable<ApiCompanyModel> &ApiCompanyModel::fields()
{
    // Cloud numbers are written in real form; "CompanyId" 12.0 reads back as 12.
    static const auto table = FieldTable<ApiCompanyModel>()
                                  .add("Email", &ApiCompanyModel::email)
                                  .add("CompanyId", &ApiCompanyModel::companyId, WriteAsReal)
                                  .add("CompanyName", &ApiCompanyModel::companyName);
    return table;
}

} // namespace quelmar
