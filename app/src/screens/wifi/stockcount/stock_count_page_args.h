#pragma once

#include "models/json_model.h"

#include <QVariantMap>

namespace quelmar {

/** A record handed between count pages travels as a QVariantMap of its JSON keys. */
QVariantMap stockCountArgOf(const Json &record);
/** The record back from a page argument; an empty object for a missing or foreign value. */
Json stockCountJsonOf(const QVariantMap &arg);

} // namespace quelmar
