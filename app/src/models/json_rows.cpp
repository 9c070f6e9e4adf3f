/*
 * Feeds the data value of an answer, read in place, to a row sink. Depending on the shape, the
 * rows are a list's elements, the rows of a windowed list, or a single object. Record errors are
 * kept in the sink so that the rest of the text is still read, while malformed text still throws.
 */
#include "json_rows.h"

#include "models/json_stream.h"

namespace quelmar {

void readRows(JsonStreamValue &data, RowSink &sink, RowShape shape)
{
    sink.clear();
    sink.received = true;
    try {
        const auto row = [&](JsonStreamValue &row) {
            // Under objectsOfData, an element that is not an object is skipped, but it is still
            // checked to be well formed.
            if (shape == RowShape::strictList || detail::streamIsObject(row))
                sink.add(row);
            else
                streamSkip(row);
        };
        if (detail::streamIsArray(data) && streamIsWindowedRows(data)) {
            JsonStreamDocument &document = *data.context().windowed;
            streamSkip(data); // the empty list in the envelope
            sink.reserve(document.windowedRowCount());
            document.readWindowedRows(row);
        } else if (detail::streamIsArray(data)) {
            sink.reserve(streamCount(data));
            detail::streamElements(data, row);
        } else if (shape == RowShape::strictList) {
            detail::streamFail({}, "a list", data);
        } else if (detail::streamIsObject(data)) {
            sink.add(data);
        } else {
            streamSkip(data);
        }
    } catch (const JsonTextError &) {
        throw;
    } catch (const JsonReadError &) {
        // Kept for rethrowFailure(), so the caller can let the envelope decide first.
        sink.failure = std::current_exception();
    }
}

} // namespace quelmar
