/*
 * Implements the text level of JSON handling and the typed value readers that the field tables
 * call. Parsing runs a cheap depth check before decoding, dumping gives compact UTF-8, scalars
 * convert to text, and number, text and flag reads raise JsonReadError naming the key.
 */
#include "json_model.h"

namespace quelmar {

// The key goes in quotes before the problem: key Qty with problem "is required" gives "Qty" is
// required, and an empty key leaves only the problem.
JsonReadError::JsonReadError(const std::string &key, const std::string &problem)
    : std::runtime_error(key.empty() ? problem : "\"" + key + "\" " + problem)
    , m_key(key)
{
}

namespace {

/** Whether arrays and objects nest deeper than the limit, strings passed over; before any decoding. */
bool nestsTooDeep(const QByteArray &text)
{
    // A single pass over the raw bytes. Unbalanced closers can push depth below zero; such a text
    // is left for the parser to reject.
    int depth = 0;
    bool inString = false;
    for (const char *p = text.constBegin(), *end = text.constEnd(); p != end; ++p) {
        const char c = *p;
        if (inString) {
            // A backslash skips the byte after it, so an escaped quote does not end the string and
            // brackets inside strings are never counted.
            if (c == '\\' && p + 1 != end)
                ++p;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 256, the 257th nested opener returns true at once, without scanning
            // the rest.
            if (++depth > maxJsonDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

Json parseJson(const QByteArray &text)
{
    // The depth check runs first, so a text that is too deep fails without being decoded at all.
    if (nestsTooDeep(text))
        throw JsonTextError("nests deeper than " + std::to_string(maxJsonDepth) + " levels");
    try {
        return Json::parse(text.constBegin(), text.constEnd());
    } catch (const Json::exception &e) {
        throw JsonTextError(std::string("is not valid JSON: ") + e.what());
    }
}

Json parseJson(const QString &text)
{
    return parseJson(text.toUtf8());
}

QByteArray dumpJson(const Json &value)
{
    // Replace invalid UTF-8 rather than throwing: texts come from our own QStrings.
    const std::string s = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(s.data(), qsizetype(s.size()));
}

QString jsonScalarText(const Json &value)
{
    // A string is returned without its quotes, null gives an empty QString, and anything else is
    // dumped: true becomes "true".
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string &>());
    if (value.is_null())
        return {};
    return QString::fromStdString(value.dump());
}

namespace detail {

const char *typeName(const Json &v)
{
    return v.type_name();
}

void fail(const std::string &key, const char *expected, const Json &got)
{
    throw JsonReadError(key, std::string("must be ") + expected + ", not " + typeName(got));
}

double readReal(const std::string &key, const Json &v)
{
    if (!v.is_number())
        fail(key, "a number", v);
    return v.get<double>();
}

qint64 readWhole(const std::string &key, const Json &v)
{
    if (v.is_number_integer()) {
        // An unsigned value above qint64's maximum, such as 9223372036854775808, fails here
        // instead of wrapping to a negative number.
        if (v.is_number_unsigned() && v.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            throw JsonReadError(key, "is out of range");
        return v.get<qint64>();
    }
    if (!v.is_number())
        fail(key, "a number", v);
    // A real is cut toward zero, so 12.9 gives 12 and -3.7 gives -3.
    const double d = std::trunc(v.get<double>());
    // 2^63 as a double: anything at or beyond it cannot be a qint64.
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
        throw JsonReadError(key, "is out of range");
    return qint64(d);
}

QString readText(const std::string &key, const Json &v)
{
    if (!v.is_string())
        fail(key, "a text", v);
    return QString::fromStdString(v.get_ref<const std::string &>());
}

bool readFlag(const std::string &key, const Json &v)
{
    if (!v.is_boolean())
        fail(key, "true or false", v);
    return v.get<bool>();
}

} // namespace detail
} // namespace quelmar
