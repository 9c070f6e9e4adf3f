#pragma once

#include "app/page_args.h"

namespace quelmar {

/** The count pages' names for pageArgOf and jsonOfPageArg. */
inline QVariantMap stockCountArgOf(const Json &record)
{
    return pageArgOf(record);
}
inline Json stockCountJsonOf(const QVariantMap &arg)
{
    return jsonOfPageArg(arg);
}

/** A page argument read as its record; an unreadable one reads as an empty record, so it asks for "". */
template<typename Model>
Model stockCountRecordOf(const QVariantMap &arg)
{
    return readPageArg<Model>(arg).value_or(Model{});
}

} // namespace quelmar
