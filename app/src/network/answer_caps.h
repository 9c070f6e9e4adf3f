#pragma once

#include <QtGlobal>

namespace quelmar {

/**
 * The largest answer of an operation that reads one record (a product, a user, a saved order, the
 * customer display's sale): a few MiB, far above any such record, so a peer that answers a lookup
 * with everything it has costs little.
 */
inline constexpr qint64 recordAnswerBytes = 4LL * 1024 * 1024;

/** The largest answer of a list operation: far above the largest stock list. */
inline constexpr qint64 listAnswerBytes = 256LL * 1024 * 1024;

} // namespace quelmar
