/*
 * Builds the key table for the signed-in user and derives a display name. The table includes
 * Password, APIKey and the two token and id fields, so toJson output carries them along with the
 * names.
 */
#include "wifi_user_model.h"

namespace quelmar {

const FieldTable<WifiUserModel> &WifiUserModel::fields()
{
    static const auto table = FieldTable<WifiUserModel>()
                                  .add("UserCode", &WifiUserModel::userCode)
                                  .add("FirstName", &WifiUserModel::firstName)
                                  .add("LastName", &WifiUserModel::lastName)
                                  .add("Password", &WifiUserModel::password)
                                  .add("UserGroupCode", &WifiUserModel::userGroupCode)
                                  .add("UserGroupName", &WifiUserModel::userGroupName)
                                  .add("APIKey", &WifiUserModel::apiKey)
                                  .add("LineNotifyToken", &WifiUserModel::lineNotifyToken)
                                  .add("LineBotUserId", &WifiUserModel::lineBotUserId);
    return table;
}

QString WifiUserModel::displayName() const
{
    // Missing names become "" before they are joined, and trimmed() drops the spare space. For
    // example, first "A" with last none gives "A", and both none gives " ", which trims to "".
    const QString full = (firstName.value_or(QString()) + u' ' + lastName.value_or(QString())).trimmed();
    if (!full.isEmpty())
        return full;
    return userCode.value_or(QString());
}

} // namespace quelmar
