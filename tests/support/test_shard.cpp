/*
 * Picks the test rows for one shard. The environment variable is parsed once into an index and
 * count, falling back to index 0 of 1, every row, when it is absent or malformed, and a row
 * counter that lasts the whole process decides each row.
 */
#include "test_shard.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace quelmar {

namespace {

struct Shard {
    int index = 0;
    int count = 1;
};

Shard shardOfEnvironment()
{
    const QByteArray value = qgetenv("QUELMAR_TEST_SHARD");
    const QList<QByteArray> parts = value.split('/');
    Shard shard;
    if (parts.size() != 2)
        return shard;
    bool indexRead = false;
    bool countRead = false;
    const int index = parts[0].toInt(&indexRead);
    const int count = parts[1].toInt(&countRead);
    if (indexRead && countRead && count > 0 && index >= 0 && index < count)
        shard = {index, count};
    return shard;
}

} // namespace

bool TestShard::takesNextRow()
{
    static const Shard shard = shardOfEnvironment();
    static int row = 0;
    // With "1/3", rows 1, 4, 7 and so on are taken.
    return row++ % shard.count == shard.index;
}

} // namespace quelmar
