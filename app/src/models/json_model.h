#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace quelmar {

/** JSON value type used on the wire and in stored records: keeps key order and 12.0 as 12.0. */
using Json = nlohmann::ordered_json;

/** @brief A JSON text or value that does not fit the record it is read into. */
class JsonReadError : public std::runtime_error
{
public:
    JsonReadError(const std::string &key, const std::string &problem);
    /** @brief The key whose value failed, empty for the record itself. */
    const std::string &key() const { return m_key; }
    QString message() const { return QString::fromStdString(what()); }

private:
    std::string m_key;
};

/** @brief A text that is not JSON, or nests deeper than maxJsonDepth: nothing of it can be read. */
class JsonTextError : public JsonReadError
{
public:
    explicit JsonTextError(const std::string &problem)
        : JsonReadError({}, problem)
    {
    }
};

/** Deepest nesting of arrays and objects read from outside; no peer answer nests more than 4. */
inline constexpr int maxJsonDepth = 256;

/** @brief A JSON value inside a text being read in place (json_stream.h); no copy of it is made. */
class JsonStreamValue;

/** @brief Decodes a JSON text; a malformed or too deeply nested text raises JsonTextError. */
Json parseJson(const QByteArray &text);
Json parseJson(const QString &text);
/** @brief Compact JSON text of a value, UTF-8. */
QByteArray dumpJson(const Json &value);

/** How a field treats a missing key or null and how it is written. */
enum FieldOption : unsigned {
    NoOption = 0,
    Required = 1,     ///< absent or null fails the read
    WriteAsReal = 2,  ///< a whole-number field written in real form (12.0)
};

namespace detail {

template<class T> struct IsOptional : std::false_type {};
template<class T> struct IsOptional<std::optional<T>> : std::true_type {};
template<class T> struct IsVector : std::false_type {};
template<class T> struct IsVector<std::vector<T>> : std::true_type {};

template<class T> constexpr bool isWhole = std::is_integral_v<T> && !std::is_same_v<T, bool>;

const char *typeName(const Json &v);
[[noreturn]] void fail(const std::string &key, const char *expected, const Json &got);
double readReal(const std::string &key, const Json &v);
qint64 readWhole(const std::string &key, const Json &v);
QString readText(const std::string &key, const Json &v);
bool readFlag(const std::string &key, const Json &v);

bool streamIsNull(JsonStreamValue &v);
bool streamIsObject(JsonStreamValue &v);
bool streamIsArray(JsonStreamValue &v);
[[noreturn]] void streamFail(const std::string &key, const char *expected, JsonStreamValue &got);
double streamReal(const std::string &key, JsonStreamValue &v);
qint64 streamWhole(const std::string &key, JsonStreamValue &v);
QString streamText(const std::string &key, JsonStreamValue &v);
bool streamFlag(const std::string &key, JsonStreamValue &v);
Json streamAny(JsonStreamValue &v);
/** Calls `element` for every element of a list, in order. */
void streamElements(JsonStreamValue &list, const std::function<void(JsonStreamValue &)> &element);
/**
 * Calls `field` with the table index of every key of an object that `keys` holds (an unknown
 * key's value is checked and passed over), then gives the index of the field whose read failed
 * first in table order, or of the first required field that did not come: the table reader's
 * error, whatever the order of the keys in the text. A key that comes twice is read twice; the
 * later value counts, as in the decoded form.
 */
struct StreamFieldKeys {
    std::vector<std::string> keys;
    std::vector<bool> required;
};
void streamFields(JsonStreamValue &object, const StreamFieldKeys &keys,
                  const std::function<void(std::size_t, JsonStreamValue *)> &field);

template<class T> struct HasFields {
    template<class U> static auto test(int) -> decltype(U::fields(), std::true_type{});
    template<class> static std::false_type test(...);
    static constexpr bool value = decltype(test<T>(0))::value;
};

} // namespace detail

/**
 * @brief Field table of a record: one generic strict reader and writer for every model.
 *
 * The member's C++ type decides how its JSON value is read:
 * optional<QString>/QString text, double/optional<double> real,
 * integral/optional<integral> whole number (reals cut toward zero), bool/optional<bool> flag,
 * vector<Record> list of records, optional<Record> nested record, Json any value.
 * Non-optional members give 0, false, "" or an empty list for an absent key or null.
 */
template<class Model>
class FieldTable
{
public:
    struct Field {
        std::string key;
        std::function<void(Model &, const Json *)> read;
        std::function<void(const Model &, Json &)> write;
        /** Reads the value in place; nullptr for an absent key. */
        std::function<void(Model &, JsonStreamValue *)> stream;
    };

    template<class T>
    FieldTable &add(std::string key, T Model::*member, unsigned options = NoOption)
    {
        Field f;
        f.key = key;
        f.read = [key, member, options](Model &m, const Json *v) { readInto(key, m.*member, v, options); };
        f.write = [key, member, options](const Model &m, Json &out) { out[key] = writeValue(m.*member, options); };
        f.stream = [key, member, options](Model &m, JsonStreamValue *v) { streamInto(key, m.*member, v, options); };
        m_fields.push_back(std::move(f));
        m_keys.keys.push_back(key);
        m_keys.required.push_back((options & Required) != 0);
        return *this;
    }

    /** @brief Reads one JSON object; a value of the wrong type fails the whole record. */
    Model read(const Json &object) const
    {
        if (!object.is_object())
            detail::fail({}, "an object", object);
        Model m{};
        for (const Field &f : m_fields) {
            auto it = object.find(f.key);
            f.read(m, it == object.end() ? nullptr : &*it);
        }
        return m;
    }

    /** @brief Every element must be an object. */
    std::vector<Model> readList(const Json &list) const
    {
        if (!list.is_array())
            detail::fail({}, "a list", list);
        std::vector<Model> out;
        out.reserve(list.size());
        for (const Json &e : list)
            out.push_back(read(e));
        return out;
    }

    /**
     * @brief Reads one object in place from the text, with exactly the rules, results and errors
     * of read(): the fast road for large answers.
     */
    Model readStream(JsonStreamValue &object) const
    {
        Model m{};
        readStream(object, m);
        return m;
    }

    /** @brief The same into a default record, for lists that make their records in place. */
    void readStream(JsonStreamValue &object, Model &m) const
    {
        if (!detail::streamIsObject(object))
            detail::streamFail({}, "an object", object);
        detail::streamFields(object, m_keys, [&](std::size_t index, JsonStreamValue *v) { m_fields[index].stream(m, v); });
    }

    /** @brief Every field under its key, in table order; none as null. */
    Json write(const Model &m) const
    {
        Json out = Json::object();
        for (const Field &f : m_fields)
            f.write(m, out);
        return out;
    }

    const std::vector<Field> &fields() const { return m_fields; }
    const detail::StreamFieldKeys &streamKeys() const { return m_keys; }

private:
    static bool isAbsent(const Json *v) { return v == nullptr || v->is_null(); }

    template<class T>
    static void readInto(const std::string &key, T &out, const Json *v, unsigned options)
    {
        if constexpr (detail::IsOptional<T>::value) {
            using Inner = typename T::value_type;
            if (isAbsent(v)) {
                if (options & Required)
                    throw JsonReadError(key, "is required");
                out.reset();
                return;
            }
            Inner inner{};
            readInto(key, inner, v, options);
            out = std::move(inner);
        } else if (isAbsent(v)) {
            if (options & Required)
                throw JsonReadError(key, "is required");
            out = T{};
        } else if constexpr (std::is_same_v<T, QString>) {
            out = detail::readText(key, *v);
        } else if constexpr (std::is_same_v<T, bool>) {
            out = detail::readFlag(key, *v);
        } else if constexpr (std::is_floating_point_v<T>) {
            out = detail::readReal(key, *v);
        } else if constexpr (detail::isWhole<T>) {
            const qint64 whole = detail::readWhole(key, *v);
            if (whole < qint64(std::numeric_limits<T>::min()) || whole > qint64(std::numeric_limits<T>::max()))
                throw JsonReadError(key, "is out of range");
            out = T(whole);
        } else if constexpr (std::is_same_v<T, Json>) {
            out = *v;
        } else if constexpr (detail::IsVector<T>::value) {
            using Element = typename T::value_type;
            if (!v->is_array())
                detail::fail(key, "a list", *v);
            out.clear();
            out.reserve(v->size());
            for (const Json &e : *v) {
                if constexpr (detail::HasFields<Element>::value) {
                    if (!e.is_object())
                        detail::fail(key, "a list of objects", e);
                    out.push_back(Element::fields().read(e));
                } else {
                    Element item{};
                    readInto(key, item, &e, NoOption);
                    out.push_back(std::move(item));
                }
            }
        } else {
            static_assert(detail::HasFields<T>::value, "member type has no JSON reading");
            if (!v->is_object())
                detail::fail(key, "an object", *v);
            out = T::fields().read(*v);
        }
    }

    template<class T>
    static void streamInto(const std::string &key, T &out, JsonStreamValue *v, unsigned options)
    {
        const bool absent = v == nullptr || detail::streamIsNull(*v);
        if constexpr (detail::IsOptional<T>::value) {
            using Inner = typename T::value_type;
            if (absent) {
                if (options & Required)
                    throw JsonReadError(key, "is required");
                out.reset();
                return;
            }
            Inner inner{};
            streamInto(key, inner, v, options);
            out = std::move(inner);
        } else if (absent) {
            if (options & Required)
                throw JsonReadError(key, "is required");
            out = T{};
        } else if constexpr (std::is_same_v<T, QString>) {
            out = detail::streamText(key, *v);
        } else if constexpr (std::is_same_v<T, bool>) {
            out = detail::streamFlag(key, *v);
        } else if constexpr (std::is_floating_point_v<T>) {
            out = detail::streamReal(key, *v);
        } else if constexpr (detail::isWhole<T>) {
            const qint64 whole = detail::streamWhole(key, *v);
            if (whole < qint64(std::numeric_limits<T>::min()) || whole > qint64(std::numeric_limits<T>::max()))
                throw JsonReadError(key, "is out of range");
            out = T(whole);
        } else if constexpr (std::is_same_v<T, Json>) {
            out = detail::streamAny(*v);
        } else if constexpr (detail::IsVector<T>::value) {
            using Element = typename T::value_type;
            if (!detail::streamIsArray(*v))
                detail::streamFail(key, "a list", *v);
            out.clear();
            detail::streamElements(*v, [&](JsonStreamValue &e) {
                if constexpr (detail::HasFields<Element>::value) {
                    if (!detail::streamIsObject(e))
                        detail::streamFail(key, "a list of objects", e);
                    out.push_back(Element::fields().readStream(e));
                } else {
                    Element item{};
                    streamInto(key, item, &e, NoOption);
                    out.push_back(std::move(item));
                }
            });
        } else {
            static_assert(detail::HasFields<T>::value, "member type has no JSON reading");
            if (!detail::streamIsObject(*v))
                detail::streamFail(key, "an object", *v);
            out = T::fields().readStream(*v);
        }
    }

    template<class T>
    static Json writeValue(const T &value, unsigned options)
    {
        if constexpr (detail::IsOptional<T>::value) {
            return value ? writeValue(*value, options) : Json(nullptr);
        } else if constexpr (std::is_same_v<T, QString>) {
            return value.toStdString();
        } else if constexpr (std::is_same_v<T, bool>) {
            return value;
        } else if constexpr (std::is_floating_point_v<T>) {
            return double(value);
        } else if constexpr (detail::isWhole<T>) {
            if (options & WriteAsReal)
                return double(value);
            return qint64(value);
        } else if constexpr (std::is_same_v<T, Json>) {
            return value;
        } else if constexpr (detail::IsVector<T>::value) {
            Json list = Json::array();
            for (const auto &e : value)
                list.push_back(writeValue(e, NoOption));
            return list;
        } else {
            return T::fields().write(value);
        }
    }

    std::vector<Field> m_fields;
    detail::StreamFieldKeys m_keys;
};

/** @brief Text form of a JSON scalar as the peers mean it: 100 -> "100", "x" -> "x", 1.5 -> "1.5". */
QString jsonScalarText(const Json &value);

} // namespace quelmar
