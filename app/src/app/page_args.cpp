/*
 * Converts records to and from page arguments by round-tripping through JSON text between the Json
 * type and QJsonDocument.
 */
#include "page_args.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quelmar {

QVariantMap pageArgOf(const Json &record)
{
    return QJsonDocument::fromJson(dumpJson(record)).object().toVariantMap();
}

Json jsonOfPageArg(const QVariant &arg)
{
    const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(arg.toMap())).toJson(QJsonDocument::Compact);
    return parseJson(text);
}

} // namespace quelmar
