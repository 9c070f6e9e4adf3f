/*
 * Converts a count-page record to a QVariantMap and back by round-tripping through compact JSON
 * text, so the map keys are the record's JSON keys.
 */
#include "stock_count_page_args.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quelmar {

QVariantMap stockCountArgOf(const Json &record)
{
    return QJsonDocument::fromJson(dumpJson(record)).object().toVariantMap();
}

Json stockCountJsonOf(const QVariantMap &arg)
{
    const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(arg)).toJson(QJsonDocument::Compact);
    return parseJson(text);
}

} // namespace quelmar
