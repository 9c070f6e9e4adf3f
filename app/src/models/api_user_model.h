/*
 * Declares the cloud user record, which is read from and written to JSON through its field table,
 * and adds a test of its group code.
 */
#pragma once

#include "models/json_model.h"

namespace quelmar {

/** @brief The cloud user returned by "Login"; "UserGroupCode" "01" is the administrator. */
struct ApiUserModel {
    std::optional<QString> userCode;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> password;
    std::optional<QString> userGroupCode;
    std::optional<QString> userGroupName;
    std::optional<QString> apiKey;
    std::optional<QString> lineNotifyToken;
    std::optional<QString> lineBotUserId;
    std::optional<QString> token;

    static const FieldTable<ApiUserModel> &fields();
    static ApiUserModel fromJson(const Json &json) { return fields().read(json); }
    Json toJson() const { return fields().write(*this); }

    // True only when the group code is present and equals "01". An empty optional never compares
    // equal to a value, so a user without a group code is not an administrator.
    bool isAdmin() const { return userGroupCode == QStringLiteral("01"); }

    bool operator==(const ApiUserModel &) const = default;
};

} // namespace quelmar
