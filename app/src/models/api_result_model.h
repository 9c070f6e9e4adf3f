#pragma once

#include "models/json_model.h"

namespace quelmar {

/** @brief The envelope of every cloud answer: "success", "message" and the result under "data". */
struct ApiResultModel {
    bool success = false;
    QString message;
    /** None when the answer has no "data" (or null). */
    std::optional<Json> data;

    static const FieldTable<ApiResultModel> &fields();
    static ApiResultModel fromJson(const Json &json) { return fields().read(json); }
    Json toJson() const { return fields().write(*this); }

    bool operator==(const ApiResultModel &) const = default;
};

} // namespace quelmar
