#pragma once

#include "models/json_model.h"

namespace quelmar {

/**
 * @brief The rows of a getMinStock (@p underMinimum) or getMaxStock answer of a shop that keeps
 * limits on every item: @p count items coded @p prefix followed by a number, in that order.
 */
Json minMaxRows(const char *prefix, int count, bool underMinimum);

} // namespace quelmar
