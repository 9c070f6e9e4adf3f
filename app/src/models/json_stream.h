#pragma once

#include "models/json_model.h"
#include "models/row_windows.h"

#include <QByteArray>
#include <QString>

#include <simdjson.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace quelmar {

/** A text from valid UTF-8 in a buffer of exactly its length. */
QString exactText(std::string_view utf8);

/**
 * Texts that repeat from row to row (warehouse, location, unit and group names) are decoded once
 * per read and shared by the records: per field, a small direct-mapped table of recent short
 * texts, so that a field of unique values (item codes) evicts only its own.
 */
class SharedTexts
{
public:
    /** The text of `utf8`, valid UTF-8 that stays in place for the read; `field` names the field. */
    QString text(const void *field, std::string_view utf8);
    /** The bytes the recent texts were read from are gone: they are no longer matched. */
    void forgetBytes();

private:
    struct Slot {
        std::string_view bytes;
        QString text;
    };
    static constexpr std::size_t slotCount = 64;
    static constexpr std::size_t longestShared = 64;
    struct Field {
        const void *id = nullptr;
        std::array<Slot, slotCount> recent;
        /** A field whose texts hardly repeat (item codes) is decoded straight away after a while. */
        unsigned lookups = 0;
        unsigned hits = 0;
        bool unique = false;
    };
    std::vector<std::unique_ptr<Field>> m_fields;
    /** The tables by the field's address, open addressing. */
    std::array<Field *, 64> m_byField{};
};

class JsonStreamDocument;

/** What one read in place carries along: the nesting depth reached and the shared texts. */
struct JsonStreamContext {
    int depth = 0;
    SharedTexts texts;
    /** The document, when its list of rows is read in windows. */
    JsonStreamDocument *windowed = nullptr;
};

/**
 * Thrown when a list read in windows is asked for as anything but rows: the answer is then read
 * again as one text.
 */
struct RowWindowsRefused {
};

/** A failure of the parser as JsonTextError. */
[[noreturn]] void throwTextError(simdjson::error_code error);

class JsonStreamValue
{
public:
    JsonStreamValue(simdjson::ondemand::value value, JsonStreamContext &context)
        : m_value(value)
        , m_context(&context)
    {
    }

    simdjson::ondemand::value &value() { return m_value; }
    JsonStreamContext &context() { return *m_context; }

    /** The type, asked of the parser once: a field's reader asks for null first, then for its type. */
    simdjson::ondemand::json_type type()
    {
        if (!m_typeKnown) {
            simdjson::ondemand::json_type type{};
            if (const auto error = m_value.type().get(type))
                throwTextError(error);
            m_type = type;
            m_typeKnown = true;
        }
        return m_type;
    }

private:
    simdjson::ondemand::value m_value;
    JsonStreamContext *m_context;
    simdjson::ondemand::json_type m_type{};
    bool m_typeKnown = false;
};

/**
 * @brief One JSON text read in place with simdjson's on-demand parser: nothing but the records
 * asked for is built. The bytes are used where they lie when their buffer has room for the
 * parser's padding (the HTTP client reserves it), otherwise copied once.
 *
 * A malformed text, one nested deeper than maxJsonDepth, or one with content after its value
 * fails with JsonTextError, like parseJson.
 */
class JsonStreamDocument
{
public:
    /**
     * With `rowsInWindows`, a large text's list of rows (see RowWindows) is read a window at a
     * time: the document then holds the envelope around it, with an empty list in its place that
     * readRows() reads the windows for. A document whose windowed list was never read checks the
     * windows in finish().
     */
    explicit JsonStreamDocument(const QByteArray &text, bool rowsInWindows = false);
    ~JsonStreamDocument();
    JsonStreamDocument(const JsonStreamDocument &) = delete;
    JsonStreamDocument &operator=(const JsonStreamDocument &) = delete;

    /** The type of the root; a scalar root is checked to be well-formed. */
    simdjson::ondemand::json_type rootType();
    /** The root of an object or a list; read it once, or rewind() first. */
    JsonStreamValue root();
    /** Back to the start, for a second look at the root. */
    void rewind();
    /** Checks that nothing follows the root; a scalar root is checked by rootType(). */
    void finish();

    JsonStreamContext &context() { return m_context; }

    /** The empty list in the envelope that stands for the windowed rows. */
    const char *rowsPlaceholder() const { return m_rowsPlaceholder; }
    /** The windowed list's row count (for reserving). */
    std::size_t windowedRowCount() const { return m_windows ? m_windows->rows : 0; }
    /** Every row of the windowed list to `element`, with the rules of detail::streamElements. */
    void readWindowedRows(const std::function<void(JsonStreamValue &)> &element);

private:
    void iterate(const char *bytes, std::size_t size, std::size_t room);

    std::unique_ptr<RowWindows> m_windows;
    std::unique_ptr<char[]> m_window;
    JsonStreamContext m_windowContext;
    const char *m_rowsPlaceholder = nullptr;
    bool m_windowsChecked = false;

    QByteArray m_text;
    std::unique_ptr<simdjson::padded_string> m_copy;
    simdjson::ondemand::parser *m_parser = nullptr;
    simdjson::ondemand::document m_document;
    JsonStreamContext m_context;
    bool m_scalarRoot = false;
    const char *m_end = nullptr; // the end of the text being read
};


/** The name of a JSON type as the decoded form gives it ("array", "string", ...). */
const char *streamTypeName(simdjson::ondemand::json_type type);
/** The value's JSON type. */
simdjson::ondemand::json_type streamType(JsonStreamValue &v);
/** Walks the value to check that it is well-formed, building nothing. */
void streamSkip(JsonStreamValue &v);
/** Calls `field` with every key (unescaped) and value of an object, in the order of the text. */
void streamEachField(JsonStreamValue &object, const std::function<void(std::string_view, JsonStreamValue &)> &field);
/** The element count of a list, without reading the elements. */
std::size_t streamCount(JsonStreamValue &list);
/** Whether `list` is the empty list that stands for rows read in windows. */
bool streamIsWindowedRows(JsonStreamValue &list);

} // namespace quelmar
