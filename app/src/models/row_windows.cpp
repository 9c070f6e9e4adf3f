#include "row_windows.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quelmar {

RowWindowing &rowWindowing()
{
    static RowWindowing windowing;
    return windowing;
}

namespace {

/** One bit per byte of a 64-byte block, for the bytes that shape the text. */
struct BlockMasks {
    std::uint64_t quote = 0;
    std::uint64_t backslash = 0;
    std::uint64_t open = 0;  // '{' or '['
    std::uint64_t close = 0; // '}' or ']'
};

#if defined(__SSE2__)
std::uint64_t bitsOf(__m128i equal, int part)
{
    return std::uint64_t(std::uint16_t(_mm_movemask_epi8(equal))) << (16 * part);
}
#endif

BlockMasks masksOf(const unsigned char *bytes)
{
    BlockMasks m;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lower = _mm_set1_epi8(0x20); // folds '[' onto '{' and ']' onto '}'
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    for (int part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + 16 * part));
        const __m128i folded = _mm_or_si128(v, lower);
        m.quote |= bitsOf(_mm_cmpeq_epi8(v, quote), part);
        m.backslash |= bitsOf(_mm_cmpeq_epi8(v, backslash), part);
        m.open |= bitsOf(_mm_cmpeq_epi8(folded, open), part);
        m.close |= bitsOf(_mm_cmpeq_epi8(folded, close), part);
    }
#else
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t(1) << i;
        switch (bytes[i]) {
        case '"': m.quote |= bit; break;
        case '\\': m.backslash |= bit; break;
        case '{': case '[': m.open |= bit; break;
        case '}': case ']': m.close |= bit; break;
        default: break;
        }
    }
#endif
    return m;
}

/** The commas of a block: asked only where the rows of the list are separated. */
std::uint64_t commasOf(const unsigned char *bytes)
{
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    std::uint64_t m = 0;
    for (int part = 0; part < 4; ++part)
        m |= bitsOf(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + 16 * part)), comma), part);
    return m;
#else
    std::uint64_t m = 0;
    for (int i = 0; i < 64; ++i)
        m |= std::uint64_t(bytes[i] == ',') << i;
    return m;
#endif
}

/** Bit i is the parity of the bits 0..i: set from an opening quote up to its closing one. */
std::uint64_t prefixXor(std::uint64_t x)
{
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
}

/** The bytes that follow an unescaped backslash; `pending` carries one over to the next block. */
std::uint64_t escapedOf(std::uint64_t backslash, bool &pending)
{
    std::uint64_t escaped = 0;
    for (int i = 0; i < 64; ++i) {
        if (pending) {
            escaped |= std::uint64_t(1) << i;
            pending = false;
        } else if ((backslash >> i) & 1) {
            pending = true;
        }
    }
    return escaped;
}

/** The bits from `at` up (none for 64). */
std::uint64_t bitsFrom(int at)
{
    return at >= 64 ? 0 : ~std::uint64_t(0) << at;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/** Whether the string from `quoteOpen` to `quoteClose` is the key "data" or "Data" of a value at `value`. */
bool isDataKey(const char *quoteOpen, const char *quoteClose, const char *value)
{
    if (!quoteOpen || !quoteClose || quoteClose - quoteOpen != 5)
        return false;
    if (std::memcmp(quoteOpen + 1, "data", 4) != 0 && std::memcmp(quoteOpen + 1, "Data", 4) != 0)
        return false;
    bool colon = false;
    for (const char *p = quoteClose + 1; p < value; ++p) {
        if (*p == ':' && !colon)
            colon = true;
        else if (!isBlank(*p))
            return false;
    }
    return colon;
}

} // namespace

std::optional<RowWindows> findRowWindows(const char *begin, const char *end, std::size_t windowBytes)
{
    const char *first = begin;
    while (first < end && isBlank(*first))
        ++first;
    if (first == end || *first != '{')
        return std::nullopt;

    RowWindows found;
    long depth = 0;
    bool inString = false;
    bool escapePending = false;
    bool inList = false;
    std::size_t separators = 0;
    const char *windowStart = nullptr;
    // The last string at the top object's level: the key before a ':' when a value follows.
    const char *quoteOpen = nullptr;
    const char *quoteClose = nullptr;
    unsigned char tail[64];

    for (const char *block = begin; block < end; block += 64) {
        const auto *bytes = reinterpret_cast<const unsigned char *>(block);
        const std::size_t left = std::size_t(end - block);
        if (left < 64) {
            std::memset(tail, ' ', sizeof tail);
            std::memcpy(tail, block, left);
            bytes = tail;
        }
        const BlockMasks m = masksOf(bytes);
        std::uint64_t escaped = 0;
        if (m.backslash) {
            escaped = escapedOf(m.backslash, escapePending);
        } else if (escapePending) {
            escaped = 1;
            escapePending = false;
        }
        const std::uint64_t quotes = m.quote & ~escaped;
        const std::uint64_t inside = prefixXor(quotes) ^ (inString ? ~std::uint64_t(0) : 0);
        inString = (inside >> 63) != 0;

        const std::uint64_t brackets = (m.open | m.close) & ~inside;
        std::uint64_t commas = 0;
        bool commasKnown = false;

        // The separators of the list's level in bits [from, to) of this block, where the depth
        // stays the same; a window ends at the first one past its size.
        const auto separatorsIn = [&](int from, int to) {
            if (!commasKnown) {
                commas = commasOf(bytes) & ~inside;
                commasKnown = true;
            }
            std::uint64_t these = commas & bitsFrom(from) & ~bitsFrom(to);
            separators += std::size_t(std::popcount(these));
            while (these) {
                const std::ptrdiff_t reach = (windowStart - block) + std::ptrdiff_t(windowBytes);
                if (reach >= 64)
                    return;
                const std::uint64_t past = reach <= 0 ? these : these & bitsFrom(int(reach));
                if (!past)
                    return;
                const int at = std::countr_zero(past);
                found.cuts.push_back(block + at);
                found.longestWindow = std::max(found.longestWindow, std::size_t(block + at - windowStart));
                windowStart = block + at + 1;
                these &= bitsFrom(at + 1);
            }
        };

        // The brackets in order; at the top level the quotes as well, for the keys.
        std::uint64_t events = brackets | (inList ? 0 : quotes);
        int segment = 0;
        while (events) {
            const int at = std::countr_zero(events);
            const std::uint64_t bit = std::uint64_t(1) << at;
            events &= events - 1;
            if (inList && depth == 2)
                separatorsIn(segment, at);
            segment = at + 1;
            const char *here = block + at;
            if (quotes & bit) {
                if (depth == 1) {
                    if (inside & bit)
                        quoteOpen = here;
                    else
                        quoteClose = here;
                }
            } else if (m.open & bit) {
                ++depth;
                if (depth == 2 && !inList && bytes[at] == '[' && isDataKey(quoteOpen, quoteClose, here)) {
                    if (found.open)
                        return std::nullopt; // a second list: the reader decides which counts
                    found.open = here;
                    windowStart = here + 1;
                    inList = true;
                    events &= brackets; // in the list, quotes do not count
                }
            } else {
                if (--depth < 0)
                    return std::nullopt;
                if (inList && depth == 1) {
                    inList = false;
                    found.close = here;
                    found.longestWindow = std::max(found.longestWindow, std::size_t(here - windowStart));
                    events |= quotes & bitsFrom(at + 1); // the keys after the list, in this block
                }
            }
        }
        if (inList && depth == 2)
            separatorsIn(segment, 64);
    }
    if (inString || escapePending || depth != 0 || !found.open || inList)
        return std::nullopt;
    if (separators > 0) {
        found.rows = separators + 1;
    } else {
        const char *p = found.open + 1;
        while (p < found.close && isBlank(*p))
            ++p;
        found.rows = p < found.close ? 1 : 0;
    }
    return found;
}

} // namespace quelmar
