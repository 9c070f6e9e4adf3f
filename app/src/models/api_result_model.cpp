/*
 * Reads a cloud answer's envelope straight from the body bytes with simdjson's on-demand parser,
 * through JsonStreamDocument. Without a RowSink, the whole envelope goes through the field table's
 * stream reader. With one, the table reads success and message, the list under data goes into the
 * sink, and data stays none. fromAnswer hands the read to readWithRowWindows, which calls
 * readAnswer with a rowsInWindows flag.
 */
#include "api_result_model.h"

#include "models/json_rows.h"
#include "models/json_stream.h"

namespace quelmar {

const FieldTable<ApiResultModel> &ApiResultModel::fields()
{
    static const auto table = FieldTable<ApiResultModel>()
                                  .add("success", &ApiResultModel::success, Required)
                                  .add("message", &ApiResultModel::message, Required)
                                  .add("data", &ApiResultModel::data);
    return table;
}

namespace {

ApiResultModel readEnvelope(JsonStreamValue &root, RowSink *rows)
{
    const auto &table = ApiResultModel::fields();
    if (!rows)
        return table.readStream(root);
    if (!detail::streamIsObject(root))
        detail::streamFail({}, "an object", root);
    ApiResultModel model;
    detail::streamFields(root, table.streamKeys(), [&](std::size_t index, JsonStreamValue *v) {
        if (table.fields()[index].key != "data") {
            table.fields()[index].stream(model, v);
        } else if (v && !detail::streamIsNull(*v)) {
            readRows(*v, *rows, RowShape::strictList);
        } else {
            // A null or absent data clears the sink and marks it as not received, so rows from an
            // earlier read do not remain.
            rows->clear();
            rows->received = false;
        }
    });
    return model;
}

ApiResultModel readAnswer(const QByteArray &body, RowSink *rows, bool rowsInWindows)
{
    JsonStreamDocument document(body, rowsInWindows);
    const auto type = document.rootType();
    // Only an object or array root goes further; a number or string root fails with its type name.
    if (type != simdjson::ondemand::json_type::object && type != simdjson::ondemand::json_type::array) {
        document.finish();
        throw JsonReadError({}, std::string("must be an object, not ") + streamTypeName(type));
    }
    JsonStreamValue root = document.root();
    try {
        ApiResultModel model = readEnvelope(root, rows);
        document.finish();
        return model;
    } catch (const JsonTextError &) {
        throw;
    } catch (const JsonReadError &) {
        document.finish(); // text after the answer fails it as not JSON first
        throw;
    }
}

} // namespace

ApiResultModel ApiResultModel::fromAnswer(const QByteArray &body, RowSink *rows)
{
    return readWithRowWindows(rows, [&](bool rowsInWindows) { return readAnswer(body, rows, rowsInWindows); });
}

} // namespace quelmar
