#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QString>

namespace quelmar {

/** @brief One order of today's orders: its kind and its number. */
struct OrderKey {
    QString docType;
    QString orderNo;

    bool operator==(const OrderKey &other) const = default;
};

inline size_t qHash(const OrderKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.docType, key.orderNo);
}

/**
 * @brief Order cancels of the run whose outcome is not known (no answer, or one that did not
 * read, so the PC program may have cancelled the order), by order: until when the PC program may
 * still be working on each. The next cancel of that order reads today's orders first.
 */
using UnsettledCancels = QHash<OrderKey, QDeadlineTimer>;

} // namespace quelmar
