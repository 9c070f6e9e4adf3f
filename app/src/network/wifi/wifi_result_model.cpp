#include "wifi_result_model.h"

#include "models/json_rows.h"
#include "models/json_stream.h"

#include <algorithm>
#include <utility>

namespace quelmar {

namespace {

/** The envelope object inside a decoded answer, or nullptr when there is none. */
Json *unwrap(Json &body)
{
    if (!body.is_object())
        return nullptr;
    if (body.contains("result_code") || body.contains("resultCode"))
        return &body;
    if (body.size() != 1)
        return &body;
    Json &inner = body.begin().value();
    return inner.is_object() ? &inner : nullptr;
}

/** The key of the first of two spellings that is present and not null, or nullptr. */
const char *either(const Json &object, const char *first, const char *second)
{
    for (const char *key : {first, second}) {
        const auto it = object.find(key);
        if (it != object.end() && !it->is_null())
            return key;
    }
    return nullptr;
}

} // namespace

namespace {

/** The last value of each key of an object, as the decoded object keeps it. */
struct KeyScan {
    struct Key {
        std::string name;
        int last = 0;
        bool lastIsNull = false;
        bool lastIsObject = false;
    };
    std::vector<Key> keys;

    const Key *find(std::string_view name) const
    {
        for (const Key &key : keys) {
            if (key.name == name)
                return &key;
        }
        return nullptr;
    }
    bool has(std::string_view name) const { return find(name) != nullptr; }
    bool present(const char *name) const
    {
        const Key *key = find(name);
        return key && !key->lastIsNull;
    }
};

KeyScan scanKeys(JsonStreamValue &object)
{
    KeyScan scan;
    int ordinal = 0;
    streamEachField(object, [&](std::string_view name, JsonStreamValue &value) {
        const auto type = streamType(value);
        KeyScan::Key *key = const_cast<KeyScan::Key *>(scan.find(name));
        if (!key) {
            scan.keys.push_back({std::string(name)});
            key = &scan.keys.back();
        }
        key->last = ordinal++;
        key->lastIsNull = type == simdjson::ondemand::json_type::null;
        key->lastIsObject = type == simdjson::ondemand::json_type::object;
    });
    return scan;
}

/** The code and the message from the answer object, which then becomes `raw`. */
WifiResultModel withCodeAndMessage(WifiResultModel model, Json raw)
{
    if (const char *key = either(raw, "result_code", "resultCode"))
        model.resultCode = jsonScalarText(raw[key]);
    if (const char *key = either(raw, "message", "Message"))
        model.message = jsonScalarText(raw[key]);
    model.raw = std::move(raw);
    return model;
}

/** Reads the envelope object: `raw` without the data key, the data as a value or as rows. */
WifiResultModel readEnvelope(JsonStreamValue &object, const KeyScan &scan, RowSink *rows)
{
    WifiResultModel model;
    Json raw = Json::object();
    const char *dataKey = scan.present("data") ? "data" : scan.present("Data") ? "Data" : nullptr;
    int ordinal = 0;
    streamEachField(object, [&](std::string_view name, JsonStreamValue &value) {
        const bool last = scan.find(name)->last == ordinal++;
        if (dataKey && name == dataKey) {
            if (!last)
                streamSkip(value);
            else if (rows)
                readRows(value, *rows, RowShape::objectsOfData);
            else
                model.data = detail::streamAny(value);
            return;
        }
        const std::string key(name);
        if (!last) {
            // The key keeps the place where it came first, with the value that came last.
            if (!raw.contains(key))
                raw[key] = nullptr;
            streamSkip(value);
            return;
        }
        raw[key] = detail::streamAny(value);
    });
    return withCodeAndMessage(std::move(model), std::move(raw));
}

/**
 * One pass for the usual answer: an envelope at the top with at most one "data" and one "Data"
 * that is not null. Gives nothing when the answer is another case (a wrapper, a repeated or a
 * second data key), which the careful reading then takes.
 */
std::optional<WifiResultModel> readUsualEnvelope(JsonStreamValue &object, RowSink *rows)
{
    WifiResultModel model;
    Json raw = Json::object();
    bool hasCode = false;
    bool other = false;
    int dataKeys = 0;
    const char *dataKey = nullptr;
    streamEachField(object, [&](std::string_view name, JsonStreamValue &value) {
        if (other) {
            streamSkip(value);
            return;
        }
        hasCode = hasCode || name == "result_code" || name == "resultCode";
        if (name != "data" && name != "Data") {
            raw[std::string(name)] = detail::streamAny(value);
            return;
        }
        ++dataKeys;
        if (detail::streamIsNull(value)) {
            if (dataKey && name == dataKey)
                other = true; // the data read so far is not the last word
            raw[std::string(name)] = nullptr;
        } else if (dataKey || raw.contains(std::string(name))) {
            other = true;
        } else {
            dataKey = name == "data" ? "data" : "Data";
            if (rows)
                readRows(value, *rows, RowShape::objectsOfData);
            else
                model.data = detail::streamAny(value);
        }
    });
    const std::size_t keys = raw.size() + (dataKey ? 1 : 0);
    if (other || (!hasCode && keys == 1) || dataKeys > 2)
        return std::nullopt;
    return withCodeAndMessage(std::move(model), std::move(raw));
}

/** Hands the field at `ordinal` to `read` and checks the others, reading nothing of them. */
void readField(JsonStreamValue &object, int ordinal, const std::function<void(JsonStreamValue &)> &read)
{
    int at = 0;
    streamEachField(object, [&](std::string_view, JsonStreamValue &value) {
        if (at++ == ordinal)
            read(value);
        else
            streamSkip(value);
    });
}

WifiResultModel readAnswer(const QByteArray &body, RowSink *rows, bool rowsInWindows)
{
    JsonStreamDocument document(body, rowsInWindows);
    const auto type = document.rootType();
    if (type != simdjson::ondemand::json_type::object) {
        if (type == simdjson::ondemand::json_type::array) {
            JsonStreamValue root = document.root();
            streamSkip(root);
        }
        document.finish();
        return WifiResultModel::formatError();
    }
    {
        JsonStreamValue top = document.root();
        if (auto usual = readUsualEnvelope(top, rows)) {
            document.finish();
            return std::move(*usual);
        }
    }
    if (rows)
        rows->clear();
    document.rewind();
    // A first look at the keys decides which object is the envelope, as unwrap() does.
    JsonStreamValue top = document.root();
    const KeyScan topKeys = scanKeys(top);
    document.rewind();
    JsonStreamValue root = document.root();
    WifiResultModel model;
    if (topKeys.has("result_code") || topKeys.has("resultCode") || topKeys.keys.size() != 1) {
        model = readEnvelope(root, topKeys, rows);
    } else if (!topKeys.keys.front().lastIsObject) {
        streamSkip(root);
        model = WifiResultModel::formatError();
    } else {
        // One key whose value is an object: that object is the envelope.
        const int only = topKeys.keys.front().last;
        KeyScan innerKeys;
        readField(root, only, [&](JsonStreamValue &inner) { innerKeys = scanKeys(inner); });
        document.rewind();
        JsonStreamValue again = document.root();
        readField(again, only, [&](JsonStreamValue &inner) { model = readEnvelope(inner, innerKeys, rows); });
    }
    document.finish();
    return model;
}

} // namespace

WifiResultModel WifiResultModel::fromAnswer(const QByteArray &body, RowSink *rows)
{
    return readWithRowWindows(rows, [&](bool rowsInWindows) { return readAnswer(body, rows, rowsInWindows); });
}

WifiResultModel WifiResultModel::formatError()
{
    WifiResultModel model;
    model.resultCode = QStringLiteral("200");
    model.message = QStringLiteral("รูปแบบข้อมูลจากเครื่องคอมพิวเตอร์ไม่ถูกต้อง");
    model.readable = false;
    return model;
}

WifiResultModel WifiResultModel::fromJson(Json body)
{
    Json *envelope = unwrap(body);
    if (!envelope)
        return formatError();
    WifiResultModel model;
    if (const char *key = either(*envelope, "result_code", "resultCode"))
        model.resultCode = jsonScalarText((*envelope)[key]);
    if (const char *key = either(*envelope, "message", "Message"))
        model.message = jsonScalarText((*envelope)[key]);
    if (const char *key = either(*envelope, "data", "Data")) {
        model.data = std::move((*envelope)[key]);
        envelope->erase(key);
    }
    model.raw = std::move(*envelope);
    return model;
}

std::optional<Json> WifiResultModel::dataObject() const &
{
    if (!data)
        return std::nullopt;
    if (data->is_object())
        return *data;
    if (data->is_array() && !data->empty() && data->front().is_object())
        return data->front();
    return std::nullopt;
}

std::optional<Json> WifiResultModel::dataObject() &&
{
    if (data && data->is_array() && !data->empty() && data->front().is_object())
        return std::move(data->front());
    if (data && data->is_object())
        return std::move(*data);
    return std::nullopt;
}

Json WifiResultModel::dataList() &&
{
    if (data && data->is_array()) {
        Json list = std::move(*data);
        // Only objects are rows; drop the rest in place.
        auto &elements = list.get_ref<Json::array_t &>();
        elements.erase(std::remove_if(elements.begin(), elements.end(), [](const Json &e) { return !e.is_object(); }),
                       elements.end());
        return list;
    }
    return std::as_const(*this).dataList();
}

Json WifiResultModel::dataList() const &
{
    Json list = Json::array();
    if (!data)
        return list;
    if (data->is_array()) {
        for (const Json &element : *data) {
            if (element.is_object())
                list.push_back(element);
        }
    } else if (data->is_object()) {
        list.push_back(*data);
    }
    return list;
}

template<> std::optional<bool> WifiResultModel::extra<bool>(const std::string &key) const
{
    const auto it = raw.find(key);
    if (it == raw.end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

template<> std::optional<QString> WifiResultModel::extra<QString>(const std::string &key) const
{
    const auto it = raw.find(key);
    if (it == raw.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get_ref<const std::string &>());
}

} // namespace quelmar
