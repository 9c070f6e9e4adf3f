#pragma once

#include "models/json_model.h"

#include <QDebug>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <exception>
#include <optional>
#include <vector>

namespace quelmar {

/**
 * A record handed to a page as an argument, or back from a page as its result, travels as the
 * QVariantMap of its JSON keys: `pageArgOf(record.toJson())` there, `readPageArg<Model>(arg)`
 * here. The page declares the argument as a `property var`.
 */
QVariantMap pageArgOf(const Json &record);
/** The JSON object of an argument; an empty object for a missing or foreign value. */
Json jsonOfPageArg(const QVariant &arg);

/** The record of an argument; none (and a warning) for one that does not read as @p Model. */
template<class Model>
std::optional<Model> readPageArg(const QVariant &arg)
{
    if (arg.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    try {
        return Model::fromJson(jsonOfPageArg(arg));
    } catch (const std::exception &e) {
        qWarning() << "page argument not readable:" << e.what();
        return std::nullopt;
    }
}

/** A list of records as one argument. */
template<class Model>
QVariantList pageArgsOf(const std::vector<Model> &records)
{
    QVariantList args;
    for (const Model &record : records)
        args.push_back(pageArgOf(record.toJson()));
    return args;
}

} // namespace quelmar
