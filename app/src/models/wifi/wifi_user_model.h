#pragma once

#include "models/json_model.h"

namespace quelmar {

/** @brief The signed-in Wi-Fi user, from the data of the PC program's "login". */
struct WifiUserModel {
    std::optional<QString> userCode;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> password;
    std::optional<QString> userGroupCode;
    std::optional<QString> userGroupName;
    std::optional<QString> apiKey;
    std::optional<QString> lineNotifyToken;
    std::optional<QString> lineBotUserId;

    static const FieldTable<WifiUserModel> &fields();
    static WifiUserModel fromJson(const Json &json) { return fields().read(json); }
    Json toJson() const { return fields().write(*this); }

    /** @brief "First Last" trimmed, else the user code, else "". */
    QString displayName() const;

    bool operator==(const WifiUserModel &) const = default;
};

} // namespace quelmar
