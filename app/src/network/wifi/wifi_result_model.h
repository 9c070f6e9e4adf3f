#pragma once

#include "models/json_model.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace quelmar {

class RowSink;

/** @brief The envelope of every answer of the PC program: result code, message, payload. */
struct WifiResultModel {
    QString resultCode;
    QString message;
    std::optional<Json> data;
    /**
     * The answer object, for its top-level keys beside the code and the message. The data is
     * moved out of it into `data` (a large answer is held once), so "data"/"Data" is not here.
     */
    Json raw = Json::object();
    /** False for the format-error envelope: the answer was no envelope at all. */
    bool readable = true;

    /**
     * @brief Reads a decoded answer. An object with "result_code"/"resultCode", or with other
     * than one key, is the envelope; an object of one key whose value is an object is unwrapped
     * once; anything else reads as the format-error envelope.
     */
    static WifiResultModel fromJson(Json body);
    /**
     * @brief Reads an answer body in place, with the results and errors of
     * fromJson(parseJson(body)). With `rows`, the rows of the data (the objects of a list, or
     * one object) go into it as records and `data` stays none.
     */
    static WifiResultModel fromAnswer(const QByteArray &body, RowSink *rows = nullptr);
    /** @brief Code "200", the PC program's format-error message, no data, not readable. */
    static WifiResultModel formatError();

    bool isSuccess() const { return resultCode == u"100"; }
    bool isSuccessWithCondition() const { return resultCode == u"300"; }
    bool isUsable() const { return isSuccess() || isSuccessWithCondition(); }

    /** @brief The data object, or the first element of a list when that is an object. */
    std::optional<Json> dataObject() const &;
    std::optional<Json> dataObject() &&;
    /** @brief A JSON list of the objects in the data (others skipped); an object as a list of one. */
    Json dataList() const &;
    /** @brief The same, moving the rows out instead of copying them. */
    Json dataList() &&;

    /** @brief A top-level key of the answer, only when it has the asked type (bool or QString). */
    template<class T> std::optional<T> extra(const std::string &key) const;
};

template<> std::optional<bool> WifiResultModel::extra<bool>(const std::string &key) const;
template<> std::optional<QString> WifiResultModel::extra<QString>(const std::string &key) const;

} // namespace quelmar
