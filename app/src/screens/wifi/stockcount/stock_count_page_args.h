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

} // namespace quelmar
