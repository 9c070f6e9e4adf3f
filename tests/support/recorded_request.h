#pragma once

#include "models/json_model.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class QHttpServerRequest;

namespace quelmar {

/** @brief One request as a fake peer received it, for tests to assert on. */
struct RecordedRequest {
    QByteArray method;
    /** The operation: the path after the peer's prefix. */
    QString operation;
    /** The query exactly as it arrived, still percent-encoded. */
    QByteArray rawQuery;
    /** The query decoded, in the order sent ("+" stays "+"). */
    std::vector<std::pair<QString, QString>> query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    /** Records a request; @p prefix is cut from the front of the path ("/" or "/api/"). */
    static RecordedRequest from(const QHttpServerRequest &request, const QString &prefix);

    /** The body decoded as JSON, keys in the order sent. */
    Json json() const { return parseJson(body); }
    /** A header by its name in any letter case; none when absent. */
    std::optional<QByteArray> header(const QByteArray &name) const;
    /** The names of the query keys, in order. */
    QStringList queryKeys() const;
    /** The first value of a query key; none when absent. */
    std::optional<QString> findQuery(const QString &key) const;
};

} // namespace quelmar
