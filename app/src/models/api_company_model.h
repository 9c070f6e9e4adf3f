#pragma once

#include "models/json_model.h"

namespace quelmar {

/** @brief The company record: which shop the cloud calls speak for. */
struct ApiCompanyModel {
    std::optional<QString> email;
    std::optional<qint64> companyId;
    std::optional<QString> companyName;

    static const FieldTable<ApiCompanyModel> &fields();
    static ApiCompanyModel fromJson(const Json &json) { return fields().read(json); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const ApiCompanyModel &) const = default;
};

} // namespace quelmar
