#include "json_stream.h"

#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <string>
#include <vector>

namespace quelmar {

namespace sj = simdjson;
using sj::ondemand::json_type;

void throwTextError(sj::error_code error)
{
    if (error == sj::DEPTH_ERROR)
        throw JsonTextError("nests deeper than " + std::to_string(maxJsonDepth) + " levels");
    throw JsonTextError(std::string("is not valid JSON: ") + sj::error_message(error));
}

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

template<class T>
T take(sj::simdjson_result<T> &&result)
{
    T value{};
    if (const auto error = std::move(result).get(value))
        throwTextError(error);
    return value;
}

/** Counts one level of nesting for the time of a container's read. */
class Level
{
public:
    explicit Level(JsonStreamContext &context)
        : m_context(context)
    {
        if (++m_context.depth > maxJsonDepth) {
            --m_context.depth;
            throwTextError(sj::DEPTH_ERROR);
        }
    }
    ~Level() { --m_context.depth; }
    Level(const Level &) = delete;
    Level &operator=(const Level &) = delete;

private:
    JsonStreamContext &m_context;
};

/** A parser per thread, kept for small texts; a large text's buffers are given back after it. */
constexpr std::size_t keptParserBytes = 4 * 1024 * 1024;
thread_local std::unique_ptr<sj::ondemand::parser> threadParser;
/** The parser of the windows of a list read in windows, beside the one of its envelope. */
thread_local std::unique_ptr<sj::ondemand::parser> threadWindowParser;

/**
 * The characters of a string value between its quotes, when it holds no escape; the value is
 * then consumed. A string only peeked at would be passed over by the parser's skipping, which
 * takes a string before a ':' for a key: `["a":"b"}]` would read as a list of one text.
 */
bool plainString(JsonStreamValue &v, std::string_view &inner)
{
    const std::string_view token = v.value().raw_json_token();
    const std::size_t close = token.find_last_of('"');
    if (token.size() < 2 || token.front() != '"' || close == 0 || close == std::string_view::npos)
        return false;
    inner = token.substr(1, close - 1);
    if (std::memchr(inner.data(), '\\', inner.size()) != nullptr)
        return false;
    (void)take(v.value().get_raw_json_string());
    return true;
}

std::string_view decodedString(JsonStreamValue &v)
{
    return take(v.value().get_string());
}

bool negativeToken(JsonStreamValue &v)
{
    const std::string_view token = v.value().raw_json_token();
    return !token.empty() && token.front() == '-';
}

} // namespace

bool streamIsWindowedRows(JsonStreamValue &list);

namespace {

/** The rows of a list read in windows are read by readRows() alone; anything else reads the text whole. */
void refuseWindowedRows(JsonStreamValue &list)
{
    if (list.context().windowed && streamIsWindowedRows(list))
        throw RowWindowsRefused{};
}

} // namespace

const char *streamTypeName(json_type type)
{
    switch (type) {
    case json_type::array: return "array";
    case json_type::object: return "object";
    case json_type::number: return "number";
    case json_type::string: return "string";
    case json_type::boolean: return "boolean";
    case json_type::null: return "null";
    }
    return "discarded";
}

namespace {

const char *typeNameOf(JsonStreamValue &v)
{
    return streamTypeName(streamType(v));
}

/** The key of a field as written, or the unescaped key when it holds an escape. */
std::string_view keyOf(sj::ondemand::field &field)
{
    const char *raw = field.key().raw();
    const char *end = raw;
    while (*end != '"' && *end != '\\')
        ++end;
    if (*end == '"')
        return {raw, std::size_t(end - raw)};
    return take(field.unescaped_key());
}

template<class Field>
void eachField(JsonStreamValue &object, Field &&field)
{
    Level level(object.context());
    sj::ondemand::object fields = take(object.value().get_object());
    for (auto result : fields) {
        sj::ondemand::field f = take(std::move(result));
        const std::string_view key = keyOf(f);
        JsonStreamValue value(f.value(), object.context());
        field(key, value);
    }
}

/**
 * Calls `element` for every element of a list and gives their count. The first element that does
 * not read is kept as `failure`; the ones after it are only checked to be well-formed.
 */
std::size_t eachElement(sj::ondemand::array &array, JsonStreamContext &context,
                        const std::function<void(JsonStreamValue &)> &element, std::exception_ptr &failure)
{
    std::size_t count = 0;
    for (auto result : array) {
        ++count;
        JsonStreamValue e(take(std::move(result)), context);
        if (failure) {
            streamSkip(e);
            continue;
        }
        try {
            element(e);
        } catch (const JsonTextError &) {
            throw;
        } catch (const JsonReadError &) {
            failure = std::current_exception();
        }
    }
    return count;
}

} // namespace

QString exactText(std::string_view utf8)
{
    // fromUtf8 sizes its buffer for one UTF-16 unit per byte, three times what Thai needs:
    // count the units first, so a record holds no more than its texts.
    qsizetype units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        units += (byte & 0xC0) != 0x80;
        units += byte >= 0xF0; // a surrogate pair
    }
    if (units == qsizetype(utf8.size()))
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    QString out(units, Qt::Uninitialized);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QChar *begin = out.data();
    QChar *end = decoder.appendToBuffer(begin, QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    out.truncate(end - begin);
    return out;
}

void SharedTexts::forgetBytes()
{
    for (const auto &table : m_fields) {
        for (Slot &slot : table->recent)
            slot.bytes = {};
    }
}

QString SharedTexts::text(const void *field, std::string_view utf8)
{
    if (utf8.size() > longestShared)
        return exactText(utf8);
    // The field's table, found by its address with linear probing: the fields of one read are
    // a few dozen at most.
    std::size_t at = std::size_t((reinterpret_cast<std::uintptr_t>(field) * 0x9E3779B97F4A7C15ull) >> 58);
    Field *known = nullptr;
    for (std::size_t probe = 0; probe < m_byField.size(); ++probe, at = (at + 1) % m_byField.size()) {
        Field *&slot = m_byField[at];
        if (!slot) {
            m_fields.push_back(std::make_unique<Field>());
            slot = m_fields.back().get();
            slot->id = field;
        }
        if (slot->id == field) {
            known = slot;
            break;
        }
    }
    if (!known)
        return exactText(utf8); // more fields than the table holds: not shared
    if (known->unique)
        return exactText(utf8);
    // Eight bytes at a time, multiply and shift: short texts hashed in a few steps.
    std::uint64_t hash = std::uint64_t(utf8.size()) * 0x9E3779B97F4A7C15ull;
    for (std::size_t at = 0; at < utf8.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, utf8.data() + at, std::min<std::size_t>(8, utf8.size() - at));
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    // The top bits of a product depend on every bit of the text.
    static_assert(slotCount == 64 && std::tuple_size_v<decltype(m_byField)> == 64);
    Slot &slot = known->recent[(hash * 0xBF58476D1CE4E5B9ull) >> 58];
    ++known->lookups;
    if (slot.bytes.data() && slot.bytes == utf8) {
        ++known->hits;
        return slot.text;
    }
    if (known->lookups == 1024 && known->hits < 32) {
        known->unique = true;
        return exactText(utf8);
    }
    slot.bytes = utf8;
    slot.text = exactText(utf8);
    return slot.text;
}

JsonStreamDocument::JsonStreamDocument(const QByteArray &text, bool rowsInWindows)
    : m_text(text)
{
    if (!threadParser)
        threadParser = std::make_unique<sj::ondemand::parser>();
    m_parser = threadParser.get();
    const char *bytes = m_text.constData();
    std::size_t size = std::size_t(m_text.size());
    // A byte order mark is passed over, as the decoder of parseJson does.
    if (size >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) {
        bytes += 3;
        size -= 3;
    }
    if (rowsInWindows && size >= rowWindowing().fromBytes) {
        m_end = bytes + size;
        auto windows = findRowWindows(bytes, m_end, rowWindowing().windowBytes);
        // A zero byte before the list ends the text before it: that text is read whole. One in
        // the list fails its window, as the text cut there fails; one after it cuts the envelope.
        if (windows && !std::memchr(bytes, 0, std::size_t(windows->open - bytes))) {
            m_windows = std::make_unique<RowWindows>(std::move(*windows));
            if (const void *zero = std::memchr(m_windows->close, 0, std::size_t(m_end - m_windows->close)))
                m_end = static_cast<const char *>(zero);
            // The envelope: the text with nothing between the list's brackets.
            const std::size_t head = std::size_t(m_windows->open + 1 - bytes);
            const std::size_t tail = std::size_t(m_end - m_windows->close);
            m_copy = std::make_unique<sj::padded_string>(head + tail);
            std::memcpy(m_copy->data(), bytes, head);
            std::memcpy(m_copy->data() + head, m_windows->close, tail);
            m_end = m_copy->data() + head + tail;
            m_context.windowed = this;
            m_rowsPlaceholder = m_copy->data() + head - 1;
            m_window = std::make_unique<char[]>(m_windows->longestWindow + 2 + sj::SIMDJSON_PADDING);
            iterate(m_copy->data(), head + tail, head + tail + sj::SIMDJSON_PADDING);
            return;
        }
    }
    // The decoder of parseJson takes a zero byte for the end of the text (some peers end their
    // answers with one); inside a text it is an error either way.
    if (const void *zero = std::memchr(bytes, 0, size))
        size = std::size_t(static_cast<const char *>(zero) - bytes);
    m_end = bytes + size;
    const std::size_t room = std::size_t(m_text.capacity()) - std::size_t(bytes - m_text.constData());
    if (room >= size + sj::SIMDJSON_PADDING) {
        iterate(bytes, size, room);
    } else {
        m_copy = std::make_unique<sj::padded_string>(bytes, size);
        m_end = m_copy->data() + size;
        iterate(m_copy->data(), size, size + sj::SIMDJSON_PADDING);
    }
}

void JsonStreamDocument::iterate(const char *bytes, std::size_t size, std::size_t room)
{
    if (const auto error = m_parser->iterate(bytes, size, room).get(m_document))
        throwTextError(error);
}

JsonStreamDocument::~JsonStreamDocument()
{
    if (threadParser && threadParser->capacity() > keptParserBytes)
        threadParser.reset();
    if (threadWindowParser && threadWindowParser->capacity() > keptParserBytes)
        threadWindowParser.reset();
}

void JsonStreamDocument::readWindowedRows(const std::function<void(JsonStreamValue &)> &element)
{
    if (!threadWindowParser)
        threadWindowParser = std::make_unique<sj::ondemand::parser>();
    // The list sits in the object at the top: its rows are two levels down, as in the whole text.
    m_windowContext.depth = 2;
    const std::size_t windows = m_windows->cuts.size() + 1;
    const char *from = m_windows->open + 1;
    std::exception_ptr failure;
    for (std::size_t i = 0; i < windows; ++i) {
        const char *to = i < m_windows->cuts.size() ? m_windows->cuts[i] : m_windows->close;
        const std::size_t bytes = std::size_t(to - from);
        char *window = m_window.get();
        window[0] = '[';
        std::memcpy(window + 1, from, bytes);
        window[bytes + 1] = ']';
        std::memset(window + bytes + 2, 0, sj::SIMDJSON_PADDING);
        from = to + 1;
        // The texts of the last window were compared by their bytes, which are overwritten now.
        m_windowContext.texts.forgetBytes();
        sj::ondemand::document document = take(threadWindowParser->iterate(window, bytes + 2, bytes + 2 + sj::SIMDJSON_PADDING));
        sj::ondemand::array rows = take(document.get_array());
        const std::size_t count = eachElement(rows, m_windowContext, element, failure);
        // Between two separators there must be a row, and a window holds its rows and no more.
        if (count == 0 && windows > 1)
            throwTextError(sj::TAPE_ERROR);
        const char *location = nullptr;
        if (document.current_location().get(location) != sj::OUT_OF_BOUNDS)
            throwTextError(sj::TRAILING_CONTENT);
    }
    m_windowsChecked = true;
    if (failure)
        std::rethrow_exception(failure);
}

json_type JsonStreamDocument::rootType()
{
    const json_type type = take(m_document.type());
    m_scalarRoot = type != json_type::object && type != json_type::array;
    switch (type) {
    case json_type::object:
    case json_type::array:
        break;
    case json_type::number:
        (void)take(m_document.get_double());
        break;
    case json_type::string:
        (void)take(m_document.get_string());
        break;
    case json_type::boolean:
    case json_type::null:
        // simdjson's own checks of these words at the root miscount the blanks after them: it
        // takes "falsee" for false and refuses "null " and "false" with two blanks. The token
        // is checked below.
        break;
    }
    if (m_scalarRoot) {
        // Nothing but blanks may follow a scalar, whatever the getter above checked.
        std::string_view token = take(m_document.raw_json_token());
        for (const char *p = token.data() + token.size(); p < m_end; ++p) {
            if (!isBlank(*p))
                throwTextError(sj::TRAILING_CONTENT);
        }
        while (!token.empty() && isBlank(token.back()))
            token.remove_suffix(1);
        if (type == json_type::boolean && token != "true" && token != "false")
            throwTextError(sj::F_ATOM_ERROR);
        if (type == json_type::null && token != "null")
            throwTextError(sj::N_ATOM_ERROR);
    }
    return type;
}

JsonStreamValue JsonStreamDocument::root()
{
    return JsonStreamValue(take(m_document.get_value()), m_context);
}

void JsonStreamDocument::rewind()
{
    m_document.rewind();
    m_context.depth = 0;
}

void JsonStreamDocument::finish()
{
    if (m_windows && !m_windowsChecked)
        readWindowedRows([](JsonStreamValue &row) { streamSkip(row); });
    // A scalar root was checked whole by rootType(); after a list or an object the parser must
    // be at the end of the text.
    if (m_scalarRoot)
        return;
    const char *location = nullptr;
    if (m_document.current_location().get(location) != sj::OUT_OF_BOUNDS)
        throwTextError(sj::TRAILING_CONTENT);
}

json_type streamType(JsonStreamValue &v)
{
    return v.type();
}

void streamSkip(JsonStreamValue &v)
{
    switch (streamType(v)) {
    case json_type::object: {
        Level level(v.context());
        sj::ondemand::object object = take(v.value().get_object());
        for (auto result : object) {
            sj::ondemand::field field = take(std::move(result));
            (void)keyOf(field);
            JsonStreamValue inner(field.value(), v.context());
            streamSkip(inner);
        }
        break;
    }
    case json_type::array: {
        Level level(v.context());
        sj::ondemand::array array = take(v.value().get_array());
        for (auto result : array) {
            JsonStreamValue inner(take(std::move(result)), v.context());
            streamSkip(inner);
        }
        break;
    }
    case json_type::string: {
        std::string_view inner;
        if (!plainString(v, inner))
            (void)decodedString(v);
        break;
    }
    case json_type::number:
        (void)take(v.value().get_double());
        break;
    case json_type::boolean:
        (void)take(v.value().get_bool());
        break;
    case json_type::null:
        if (!take(v.value().is_null()))
            throwTextError(sj::N_ATOM_ERROR);
        break;
    }
}

void streamEachField(JsonStreamValue &object, const std::function<void(std::string_view, JsonStreamValue &)> &field)
{
    eachField(object, field);
}

std::size_t streamCount(JsonStreamValue &list)
{
    refuseWindowedRows(list);
    return take(list.value().count_elements());
}

bool streamIsWindowedRows(JsonStreamValue &list)
{
    const JsonStreamDocument *document = list.context().windowed;
    return document && list.value().raw_json_token().data() == document->rowsPlaceholder();
}

namespace detail {

bool streamIsNull(JsonStreamValue &v)
{
    if (streamType(v) != json_type::null)
        return false;
    if (!take(v.value().is_null()))
        throwTextError(sj::N_ATOM_ERROR);
    return true;
}

bool streamIsObject(JsonStreamValue &v)
{
    return streamType(v) == json_type::object;
}

bool streamIsArray(JsonStreamValue &v)
{
    return streamType(v) == json_type::array;
}

void streamFail(const std::string &key, const char *expected, JsonStreamValue &got)
{
    const char *name = typeNameOf(got);
    // A malformed text fails as such, whatever else is wrong with it.
    streamSkip(got);
    throw JsonReadError(key, std::string("must be ") + expected + ", not " + name);
}

double streamReal(const std::string &key, JsonStreamValue &v)
{
    if (streamType(v) != json_type::number)
        streamFail(key, "a number", v);
    return take(v.value().get_double());
}

qint64 streamWhole(const std::string &key, JsonStreamValue &v)
{
    if (streamType(v) != json_type::number)
        streamFail(key, "a number", v);
    sj::ondemand::number_type kind{};
    if (v.value().get_number_type().get(kind) == sj::SUCCESS) {
        std::int64_t whole = 0;
        std::uint64_t large = 0;
        if (kind == sj::ondemand::number_type::signed_integer && v.value().get_int64().get(whole) == sj::SUCCESS)
            return whole;
        if (kind == sj::ondemand::number_type::unsigned_integer && v.value().get_uint64().get(large) == sj::SUCCESS)
            throw JsonReadError(key, "is out of range");
    }
    // A real, or a whole number beyond 64 bits, which the decoder reads as a real too.
    const double d = std::trunc(take(v.value().get_double()));
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
        throw JsonReadError(key, "is out of range");
    return qint64(d);
}

QString streamText(const std::string &key, JsonStreamValue &v)
{
    if (streamType(v) != json_type::string)
        streamFail(key, "a text", v);
    std::string_view inner;
    if (plainString(v, inner))
        return v.context().texts.text(&key, inner);
    return exactText(decodedString(v));
}

bool streamFlag(const std::string &key, JsonStreamValue &v)
{
    if (streamType(v) != json_type::boolean)
        streamFail(key, "true or false", v);
    return take(v.value().get_bool());
}

Json streamAny(JsonStreamValue &v)
{
    switch (streamType(v)) {
    case json_type::object: {
        Json out = Json::object();
        streamEachField(v, [&out](std::string_view key, JsonStreamValue &value) {
            out[std::string(key)] = streamAny(value);
        });
        return out;
    }
    case json_type::array: {
        refuseWindowedRows(v);
        Json out = Json::array();
        streamElements(v, [&out](JsonStreamValue &e) { out.push_back(streamAny(e)); });
        return out;
    }
    case json_type::string: {
        std::string_view inner;
        if (plainString(v, inner))
            return std::string(inner);
        return std::string(decodedString(v));
    }
    case json_type::number: {
        // The decoder's number kinds: whole numbers without a sign unsigned, with one signed,
        // beyond 64 bits and with a fraction or an exponent real.
        sj::ondemand::number_type kind{};
        if (v.value().get_number_type().get(kind) == sj::SUCCESS) {
            std::int64_t whole = 0;
            std::uint64_t large = 0;
            if (kind == sj::ondemand::number_type::signed_integer && v.value().get_int64().get(whole) == sj::SUCCESS) {
                if (!negativeToken(v))
                    return std::uint64_t(whole);
                return whole;
            }
            if (kind == sj::ondemand::number_type::unsigned_integer && v.value().get_uint64().get(large) == sj::SUCCESS)
                return large;
        }
        return take(v.value().get_double());
    }
    case json_type::boolean:
        return take(v.value().get_bool());
    case json_type::null:
        if (!take(v.value().is_null()))
            throwTextError(sj::N_ATOM_ERROR);
        return nullptr;
    }
    return nullptr;
}

void streamElements(JsonStreamValue &list, const std::function<void(JsonStreamValue &)> &element)
{
    refuseWindowedRows(list);
    Level level(list.context());
    sj::ondemand::array array = take(list.value().get_array());
    std::exception_ptr failure;
    (void)eachElement(array, list.context(), element, failure);
    if (failure)
        std::rethrow_exception(failure);
}

void streamFields(JsonStreamValue &object, const StreamFieldKeys &keys,
                  const std::function<void(std::size_t, JsonStreamValue *)> &field)
{
    const std::size_t count = keys.keys.size();
    // Which fields came: on the stack for the usual record of a few dozen fields.
    std::array<bool, 64> seenHere{};
    std::unique_ptr<bool[]> seenMany;
    bool *seen = seenHere.data();
    if (count > seenHere.size()) {
        seenMany = std::make_unique<bool[]>(count);
        seen = seenMany.get();
    }
    std::vector<std::exception_ptr> failures;
    std::size_t next = 0;
    eachField(object, [&](std::string_view key, JsonStreamValue &value) {
        // Keys mostly come in table order: try the one after the last first.
        std::size_t index = count;
        if (next < count && keys.keys[next] == key) {
            index = next;
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                if (keys.keys[i] == key) {
                    index = i;
                    break;
                }
            }
        }
        if (index == count) {
            streamSkip(value);
            return;
        }
        next = index + 1;
        seen[index] = true;
        try {
            field(index, &value);
            if (!failures.empty())
                failures[index] = nullptr;
        } catch (const JsonTextError &) {
            throw;
        } catch (const JsonReadError &) {
            failures.resize(count);
            failures[index] = std::current_exception();
        }
    });
    for (std::size_t i = 0; i < count; ++i) {
        if (!failures.empty() && failures[i])
            std::rethrow_exception(failures[i]);
        if (!seen[i])
            field(i, nullptr);
    }
}

} // namespace detail
} // namespace quelmar
