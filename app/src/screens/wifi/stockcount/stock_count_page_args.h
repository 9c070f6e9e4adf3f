#pragma once

#include "models/json_model.h"

#include <QDebug>
#include <QVariantMap>

#include <exception>

namespace quelmar {

/** A record handed between count pages travels as a QVariantMap of its JSON keys. */
QVariantMap stockCountArgOf(const Json &record);
/** The record back from a page argument; an empty object for a missing or foreign value. */
Json stockCountJsonOf(const QVariantMap &arg);

/** A page argument read as its record; an unreadable one reads as an empty record, so it asks for "". */
template<typename Model>
Model stockCountRecordOf(const QVariantMap &arg)
{
    try {
        return Model::fromJson(stockCountJsonOf(arg));
    } catch (const std::exception &e) {
        qWarning() << "count page argument not readable:" << e.what();
        return {};
    }
}

} // namespace quelmar
