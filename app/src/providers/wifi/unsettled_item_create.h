#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QString>

namespace quelmar {

/**
 * @brief New items of the run whose create has no known outcome (it went unanswered, or the answer
 * did not read, so the PC program may hold the item), by the item code sent: until when the PC
 * program may still be working on each. Whichever page saves that code next reads it first.
 */
using UnsettledItemCreates = QHash<QString, QDeadlineTimer>;

} // namespace quelmar
