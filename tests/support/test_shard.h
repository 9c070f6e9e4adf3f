#pragma once

namespace quelmar {

/**
 * @brief Splits the rows of a long data table across several CTest entries of one test program.
 *
 * CTest runs a sharded program once per shard with QUELMAR_TEST_SHARD="i/n" (tests/CMakeLists.txt);
 * each run keeps every n-th row starting at row i, so the shards share the wall time. Without
 * the variable every row runs (a program started by hand).
 */
class TestShard
{
public:
    /** Whether the next row of the table being built belongs to this shard. */
    static bool takesNextRow();
};

} // namespace quelmar
