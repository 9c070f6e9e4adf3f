/*
 * Builds the field table that ties each JSON key of a cloud user answer to its ApiUserModel
 * member, so the generic FieldTable reader and writer handle the whole record. No field has the
 * Required option, so an absent or null key leaves its member empty.
 */
#include "api_user_model.h"

namespace quelmar {

const FieldTable<ApiUserModel> &ApiUserModel::fields()
{
    // A function-local static, built once on the first call and shared after that; toJson() writes
    // the keys in this order.
    static const auto table = FieldTable<ApiUserModel>()
                                  .add("UserCode", &ApiUserModel::userCode)
                                  .add("FirstName", &ApiUserModel::firstName)
                                  .add("LastName", &ApiUserModel::lastName)
                                  .add("Password", &ApiUserModel::password)
                                  .add("UserGroupCode", &ApiUserModel::userGroupCode)
                                  .add("UserGroupName", &ApiUserModel::userGroupName)
                                  .add("APIKey", &ApiUserModel::apiKey)
                                  .add("LineNotifyToken", &ApiUserModel::lineNotifyToken)
                                  .add("LineBotUserId", &ApiUserModel::lineBotUserId)
                                  .add("Token", &ApiUserModel::token);
    return table;
}

} // namespace quelmar
