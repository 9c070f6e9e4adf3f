#pragma once

#include "models/json_model.h"

#include <QByteArray>

namespace quelmar {

class RowSink;

/** @brief The envelope of every cloud answer: "success", "message" and the result under "data". */
struct ApiResultModel {
    bool success = false;
    QString message;
    /** None when the answer has no "data" (or null). */
    std::optional<Json> data;

    static const FieldTable<ApiResultModel> &fields();
    static ApiResultModel fromJson(const Json &json) { return fields().read(json); }
    /**
     * @brief Reads an answer body in place, with the results and errors of
     * fromJson(parseJson(body)). With `rows`, the list under "data" goes into it as records
     * and `data` stays none.
     */
    static ApiResultModel fromAnswer(const QByteArray &body, RowSink *rows = nullptr);
    Json toJson() const { return fields().write(*this); }

    bool operator==(const ApiResultModel &) const = default;
};

} // namespace quelmar
