#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace quelmar {

/** Which answers have their rows read a window at a time, and how large a window is. */
struct RowWindowing {
    /** Texts at least this large; smaller ones are read whole. */
    std::size_t fromBytes = 2 * 1024 * 1024;
    /** A window ends at the first row separator after this many bytes. */
    std::size_t windowBytes = 512 * 1024;
};

/** The process-wide setting; tests make windows tiny to read every text in windows. */
RowWindowing &rowWindowing();

/**
 * @brief Where the rows of an answer's list lie: the list under the "data" (or "Data") key of the
 * object at the top, found by one quick pass over the bytes that follows only strings and
 * nesting.
 *
 * Reading the rows a window at a time keeps the parser's index of a large answer to the size of
 * one window. Nothing here decides whether the text is valid: every window and the envelope
 * around the list are parsed on their own, and together they are the whole text, so a malformed
 * text still fails.
 */
struct RowWindows {
    /** The list's '[' and its ']'. */
    const char *open = nullptr;
    const char *close = nullptr;
    /** Separators at the list's level plus one (none for an empty list), for reserving. */
    std::size_t rows = 0;
    /** The separators (commas) that end a window, in order; the last window ends at `close`. */
    std::vector<const char *> cuts;
    /** The bytes of the largest window. */
    std::size_t longestWindow = 0;
};

/**
 * The windows of `[begin, end)`; nothing when the text is not an object at the top with exactly
 * one list under "data" or "Data" written without escapes, or when it does not end where its
 * strings and nesting end (the whole text is then read as one).
 */
std::optional<RowWindows> findRowWindows(const char *begin, const char *end, std::size_t windowBytes);

} // namespace quelmar
