/*
 * Turns a server-side request into a plain value that tests can inspect. from() copies the method,
 * the path without its prefix, the query (raw and decoded), the headers and the body. The lookup
 * methods then search those copies one by one.
 */
#include "recorded_request.h"

#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QUrl>

namespace quelmar {

RecordedRequest RecordedRequest::from(const QHttpServerRequest &request, const QString &prefix)
{
    RecordedRequest logged;
    const QMetaEnum methods = QMetaEnum::fromType<QHttpServerRequest::Method>();
    // The method is stored as its enum key name in upper case, so it reads like the HTTP verb.
    logged.method = QByteArray(methods.valueToKey(int(request.method()))).toUpper();
    QString path = request.url().path();
    // With prefix "/api/", the path "/api/items" becomes "items". A path outside the prefix only
    // loses its leading slash.
    if (path.startsWith(prefix))
        path.remove(0, prefix.size());
    else if (path.startsWith(u'/'))
        path.remove(0, 1);
    logged.operation = path;
    logged.rawQuery = request.url().query(QUrl::FullyEncoded).toUtf8();
    if (!logged.rawQuery.isEmpty()) {
        // Each part between "&" splits at its first "=", so "a=b=c" gives key "a" and value "b=c",
        // and "flag" gives an empty value.
        for (const QByteArray &part : logged.rawQuery.split('&')) {
            const qsizetype eq = part.indexOf('=');
            const QByteArray key = eq < 0 ? part : part.left(eq);
            const QByteArray value = eq < 0 ? QByteArray() : part.mid(eq + 1);
            logged.query.emplace_back(QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                                      QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
        }
    }
    logged.headers = request.headers();
    logged.body = request.body();
    return logged;
}

std::optional<QByteArray> RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

QStringList RecordedRequest::queryKeys() const
{
    QStringList keys;
    for (const auto &entry : query)
        keys.append(entry.first);
    return keys;
}

std::optional<QString> RecordedRequest::findQuery(const QString &key) const
{
    for (const auto &[name, value] : query) {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

} // namespace quelmar
