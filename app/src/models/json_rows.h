#pragma once

#include "models/json_model.h"
#include "models/json_stream.h"

#include <cstddef>
#include <exception>
#include <vector>

namespace quelmar {

/**
 * @brief Takes the rows of an answer's data while the answer is read in place, so that a list
 * of thousands of rows becomes records without a decoded copy of it.
 *
 * A row that does not read is kept as `failure` and the rest of the text is still read: the
 * envelope (a failed result code, say) decides first, as when the data was decoded.
 */
class RowSink
{
public:
    virtual ~RowSink() = default;

    /** A later data value replaces the rows read so far. */
    virtual void clear() = 0;
    virtual void reserve(std::size_t count) = 0;
    /** One row, an object. */
    virtual void add(JsonStreamValue &row) = 0;

    /** Whether a data value came at all. */
    bool received = false;
    std::exception_ptr failure;

    void rethrowFailure() const
    {
        if (failure)
            std::rethrow_exception(failure);
    }
};

template<class Model>
class RecordSink : public RowSink
{
public:
    void clear() override
    {
        rows.clear();
        failure = nullptr;
    }
    void reserve(std::size_t count) override { rows.reserve(count); }
    void add(JsonStreamValue &row) override
    {
        rows.emplace_back();
        try {
            Model::fields().readStream(row, rows.back());
        } catch (...) {
            rows.pop_back();
            throw;
        }
    }

    std::vector<Model> rows;
};

/** How a data value becomes rows. */
enum class RowShape {
    /** A list of objects, each a row; anything else fails (the cloud's lists). */
    strictList,
    /** The objects of a list, or one object as a list of one; anything else no rows (the PC program's). */
    objectsOfData,
};

/** Reads a data value into the sink; a malformed text still fails at once with JsonTextError. */
void readRows(JsonStreamValue &data, RowSink &sink, RowShape shape);

/**
 * Reads an answer with `read(rowsInWindows)`: with the rows of a large one in windows when there
 * is a sink for them, and again as one text when the answer turns out to need its list as
 * anything but rows.
 */
template<class Read>
auto readWithRowWindows(RowSink *rows, Read read)
{
    if (!rows)
        return read(false);
    try {
        return read(true);
    } catch (const RowWindowsRefused &) {
        rows->clear();
        rows->received = false;
        return read(false);
    }
}

} // namespace quelmar
