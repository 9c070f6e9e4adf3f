#include "json_rows.h"

#include "models/json_stream.h"

namespace quelmar {

void readRows(JsonStreamValue &data, RowSink &sink, RowShape shape)
{
    sink.clear();
    sink.received = true;
    try {
        if (detail::streamIsArray(data)) {
            sink.reserve(streamCount(data));
            detail::streamElements(data, [&](JsonStreamValue &row) {
                if (shape == RowShape::strictList || detail::streamIsObject(row))
                    sink.add(row);
                else
                    streamSkip(row);
            });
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
        sink.failure = std::current_exception();
    }
}

} // namespace quelmar
