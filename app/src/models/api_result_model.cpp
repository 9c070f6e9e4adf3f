#include "api_result_model.h"

namespace quelmar {

const FieldTable<ApiResultModel> &ApiResultModel::fields()
{
    static const auto table = FieldTable<ApiResultModel>()
                                  .add("success", &ApiResultModel::success, Required)
                                  .add("message", &ApiResultModel::message, Required)
                                  .add("data", &ApiResultModel::data);
    return table;
}

} // namespace quelmar
