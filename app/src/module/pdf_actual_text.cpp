/*
 * Adds /ActualText marked-content spans around runs of text objects in each page's content stream,
 * then writes the PDF out again with a new cross-reference table. mark() reads the one classic
 * xref table and its trailer, then walks the page tree from /Root to list the page objects in
 * order. For each page it reads the single /Contents stream, inflating FlateDecode data.
 * markContent() wraps the requested counts of BT…ET objects in "/Span … BDC … EMC", and
 * rewritten() puts the new stream objects in place of the old ones and recomputes every offset. A
 * file outside this shape gives nullopt, never a partial result: incremental updates,
 * cross-reference streams, content arrays, other filters, inline images or counts that don't add
 * up.
 */
#include "pdf_actual_text.h"

#include <QByteArrayView>
#include <QRegularExpression>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace quelmar {

namespace {

// PDF's whitespace bytes; NUL counts as white too.
bool isWhite(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// Bytes that end a regular token; '%' also starts a comment.
bool isDelimiter(char c)
{
    switch (c) {
    case '(': case ')': case '<': case '>': case '[': case ']': case '{': case '}': case '/': case '%':
        return true;
    default:
        return false;
    }
}

// The first non-white index at or after i, or b.size() when only white remains.
qsizetype skipWhite(const QByteArray &b, qsizetype i)
{
    while (i < b.size() && isWhite(b[i]))
        ++i;
    return i;
}

// False for a negative i; i == size is allowed but then only an empty prefix could match.
bool startsAt(const QByteArray &b, qsizetype i, QByteArrayView what)
{
    return i >= 0 && i <= b.size() && QByteArrayView(b).sliced(i).startsWith(what);
}

/** The index after the ')' closing the literal string that opens at i, -1 when it does not close. */
qsizetype literalEnd(const QByteArray &b, qsizetype i)
{
    // depth counts nested unescaped parentheses, since a literal may hold balanced pairs, and a
    // backslash skips the next byte so "\)" never closes. Example: "(a(b)c)" from 0 returns 7.
    int depth = 0;
    for (; i < b.size(); ++i) {
        const char c = b[i];
        if (c == '\\')
            ++i;
        else if (c == '(')
            ++depth;
        else if (c == ')' && --depth == 0)
            return i + 1;
    }
    return -1;
}

/** The index after the ">>" closing the dictionary that opens at i, -1 when it does not close. */
qsizetype dictionaryEnd(const QByteArray &b, qsizetype i)
{
    // Literal strings are skipped whole, so a "<<" or ">>" inside one never counts. Example:
    // "<</A<</B 1>>>>" from 0 returns 14: the ">>" at 10 drops depth to 1, the one at 12 to 0.
    int depth = 0;
    while (i < b.size()) {
        const char c = b[i];
        if (c == '(') {
            i = literalEnd(b, i);
            if (i < 0)
                return -1;
        } else if (c == '<' && i + 1 < b.size() && b[i + 1] == '<') {
            ++depth;
            i += 2;
        } else if (c == '<') {
            // A single '<' opens a hex string, skipped to its '>'.
            i = b.indexOf('>', i);
            if (i < 0)
                return -1;
            ++i;
        } else if (c == '>' && i + 1 < b.size() && b[i + 1] == '>') {
            i += 2;
            if (--depth == 0)
                return i;
        } else {
            ++i;
        }
    }
    return -1;
}

// Reads unsigned digits only and leaves i after them; with no digits, or too many for qint64,
// toLongLong fails and the result is nullopt, with i already past the whitespace.
std::optional<qint64> readInteger(const QByteArray &b, qsizetype &i)
{
    i = skipWhite(b, i);
    const qsizetype start = i;
    while (i < b.size() && b[i] >= '0' && b[i] <= '9')
        ++i;
    bool ok = false;
    const qint64 value = b.mid(start, i - start).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// ---- content streams

struct TextObject {
    qsizetype begin; // at "BT"
    qsizetype end;   // after "ET"
};

/** The text objects of a content stream, in order; nothing when it cannot be read safely. */
std::optional<std::vector<TextObject>> textObjectsOf(const QByteArray &c)
{
    std::vector<TextObject> objects;
    qsizetype open = -1;
    qsizetype i = 0;
    const qsizetype n = c.size();
    while (i < n) {
        const char ch = c[i];
        // Brackets and a lone '>' (a dictionary's close) carry no operator.
        if (isWhite(ch) || ch == '[' || ch == ']' || ch == '{' || ch == '}' || ch == '>') {
            ++i;
        } else if (ch == '%') {
            while (i < n && c[i] != '\n' && c[i] != '\r')
                ++i;
        } else if (ch == '(') {
            i = literalEnd(c, i);
            if (i < 0)
                return std::nullopt;
        } else if (ch == '<') {
            if (i + 1 < n && c[i + 1] == '<') {
                i += 2;
            } else {
                i = c.indexOf('>', i);
                if (i < 0)
                    return std::nullopt;
                ++i;
            }
        } else if (ch == ')') {
            return std::nullopt;
        } else {
            // A name keeps its leading '/', so "/BT" never equals "BT".
            const qsizetype start = i;
            i += ch == '/' ? 1 : 0;
            while (i < n && !isWhite(c[i]) && !isDelimiter(c[i]))
                ++i;
            const QByteArrayView token(c.constData() + start, i - start);
            if (token == "BT") {
                // BT cannot nest; a second BT before ET fails the whole stream.
                if (open >= 0)
                    return std::nullopt;
                open = start;
            } else if (token == "ET") {
                if (open < 0)
                    return std::nullopt;
                objects.push_back({open, i});
                open = -1;
            } else if (token == "BI") {
                return std::nullopt; // inline image data could read as operators
            }
        }
    }
    // A BT with no ET.
    if (open >= 0)
        return std::nullopt;
    return objects;
}

// Escapes for a byte inside a literal string: parentheses and backslash get a backslash so the
// string stays balanced for literalEnd.
void appendEscaped(QByteArray &out, char c)
{
    switch (c) {
    case '(': case ')': case '\\':
        out += '\\';
        out += c;
        break;
    case '\r': // a bare end of line inside a literal string reads as a line feed
        out += "\\r";
        break;
    case '\n':
        out += "\\n";
        break;
    default:
        out += c;
    }
}

/** "/Span<</ActualText(…)>>BDC" with the text as UTF-16BE behind its byte order mark. */
QByteArray spanStart(const QString &text)
{
    QByteArray out("/Span<</ActualText(\xFE\xFF");
    out.reserve(out.size() + text.size() * 2 + 8);
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        appendEscaped(out, char(unit >> 8));
        appendEscaped(out, char(unit & 0xFF));
    }
    out += ")>>BDC\n";
    return out;
}

// ---- the file

struct XrefEntry {
    // The byte offset of an in-use object; for a free entry, the field as the table stored it,
    // which rewritten() writes back unchanged.
    qint64 offset = 0;
    int generation = 0;
    bool inUse = false;
};

struct PdfFile {
    // A reference: the PdfFile must not outlive the array given to parseFile.
    const QByteArray &bytes;
    // Indexed by object number; numbers the table never lists stay default, not in use.
    std::vector<XrefEntry> entries;
    // Byte offset of the "xref" keyword, which also serves as the end of the last object.
    qsizetype xrefAt = 0;
    QByteArray trailer;
};

// Only the last startxref is read, and it must point at a classic table, e.g. "xref 0 3" followed
// by three entry lines, then "trailer <<…>>".
std::optional<PdfFile> parseFile(const QByteArray &pdf)
{
    PdfFile file{pdf, {}, 0, {}};
    qsizetype i = pdf.lastIndexOf("startxref");
    if (i < 0)
        return std::nullopt;
    // Past the 9 bytes of "startxref".
    i += 9;
    const auto xref = readInteger(pdf, i);
    // An offset outside the file, or one that points at anything other than "xref" (such as a
    // cross-reference stream), fails.
    if (!xref || *xref <= 0 || *xref >= pdf.size() || !startsAt(pdf, *xref, "xref"))
        return std::nullopt;
    file.xrefAt = *xref;
    // Past the 4 bytes of "xref".
    i = *xref + 4;
    for (;;) {
        i = skipWhite(pdf, i);
        if (i >= pdf.size())
            return std::nullopt;
        if (startsAt(pdf, i, "trailer"))
            break;
        const auto first = readInteger(pdf, i);
        const auto count = readInteger(pdf, i);
        if (!first || !count || *first + *count > 8'388'607) // the most objects a PDF may have
            return std::nullopt;
        // Subsections can come in any order; the table grows to the highest number listed.
        if (file.entries.size() < size_t(*first + *count))
            file.entries.resize(size_t(*first + *count));
        for (qint64 k = 0; k < *count; ++k) {
            const auto offset = readInteger(pdf, i);
            const auto generation = readInteger(pdf, i);
            i = skipWhite(pdf, i);
            // Each entry is "offset generation n|f"; the line end is skipped by the next
            // readInteger's whitespace skip.
            if (!offset || !generation || i >= pdf.size() || (pdf[i] != 'n' && pdf[i] != 'f'))
                return std::nullopt;
            file.entries[size_t(*first + k)] = {*offset, int(*generation), pdf[i] == 'n'};
            ++i;
        }
    }
    // Past the 7 bytes of "trailer" to the dictionary's "<<".
    i = skipWhite(pdf, i + 7);
    const qsizetype end = dictionaryEnd(pdf, i);
    if (end < 0)
        return std::nullopt;
    file.trailer = pdf.mid(i, end - i);
    if (file.trailer.contains("/Prev"))
        return std::nullopt; // an updated file, with more than one table
    return file;
}

/** Where object n's value starts (after "n g obj"). */
std::optional<qsizetype> valueOf(const PdfFile &file, int number)
{
    if (number <= 0 || size_t(number) >= file.entries.size() || !file.entries[size_t(number)].inUse)
        return std::nullopt;
    qsizetype i = file.entries[size_t(number)].offset;
    const auto n = readInteger(file.bytes, i);
    const auto generation = readInteger(file.bytes, i);
    i = skipWhite(file.bytes, i);
    if (!n || *n != number || !generation || !startsAt(file.bytes, i, "obj"))
        return std::nullopt;
    return skipWhite(file.bytes, i + 3);
}

// Only for objects whose value is a dictionary; the text includes the "<<" and ">>".
std::optional<QByteArray> dictionaryOf(const PdfFile &file, int number)
{
    const auto start = valueOf(file, number);
    if (!start || !startsAt(file.bytes, *start, "<<"))
        return std::nullopt;
    const qsizetype end = dictionaryEnd(file.bytes, *start);
    if (end < 0)
        return std::nullopt;
    return file.bytes.mid(*start, end - *start);
}

// The first capture of the first match, as an int. Latin-1 maps each byte to one character, so
// nothing is lost. Example: "/Root 1 0 R" gives 1.
std::optional<int> referenceIn(const QByteArray &dictionary, const QRegularExpression &key)
{
    const QRegularExpressionMatch match = key.match(QString::fromLatin1(dictionary));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

/** The dictionary keys read here; made once a file (a pattern is compiled on its first match). */
struct Keys {
    QRegularExpression root{QStringLiteral("/Root\\s+(\\d+)\\s+\\d+\\s+R")};
    QRegularExpression pages{QStringLiteral("/Pages\\s+(\\d+)\\s+\\d+\\s+R")};
    QRegularExpression contents{QStringLiteral("/Contents\\s+(\\d+)\\s+\\d+\\s+R")};
    QRegularExpression kids{QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]")};
    QRegularExpression reference{QStringLiteral("(\\d+)\\s+\\d+\\s+R")};
    // The lookahead keeps "/Type /Page" from also matching "/Pages".
    QRegularExpression pageType{QStringLiteral("/Type\\s*/Page(?![A-Za-z0-9])")};
    QRegularExpression pagesType{QStringLiteral("/Type\\s*/Pages(?![A-Za-z0-9])")};
    // Group 2 is present only for an indirect "/Length n g R"; streamOf() and streamObject() both
    // branch on it.
    QRegularExpression length{QStringLiteral("/Length\\s+(\\d+)(\\s+\\d+\\s+R)?")};
    QRegularExpression flate{QStringLiteral("/Filter\\s*/FlateDecode(?![A-Za-z0-9])")};
};

// Depth-first, in /Kids order. A /Type /Page node is a leaf; a /Type /Pages node needs a /Kids
// array; anything else fails the whole walk. The depth cap of 32 stops a cyclic tree from
// recursing without end. Example: root /Kids [3 0 R 4 0 R], both pages, gives {3, 4}.
bool collectPages(const PdfFile &file, const Keys &keys, int node, std::vector<int> &pages, int depth)
{
    const auto dictionary = dictionaryOf(file, node);
    if (!dictionary || depth > 32)
        return false;
    const QString text = QString::fromLatin1(*dictionary);
    if (keys.pageType.match(text).hasMatch()) {
        pages.push_back(node);
        return true;
    }
    const QRegularExpressionMatch kids = keys.kids.match(text);
    if (!keys.pagesType.match(text).hasMatch() || !kids.hasMatch())
        return false;
    for (auto it = keys.reference.globalMatch(kids.captured(1)); it.hasNext();) {
        if (!collectPages(file, keys, it.next().captured(1).toInt(), pages, depth + 1))
            return false;
    }
    return true;
}

// The stream's dictionary text, its raw bytes between "stream" and "endstream", and whether they
// are FlateDecode data.
struct Stream {
    QByteArray dictionary;
    QByteArray data;
    bool flate = false;
};

// Accepts unfiltered data, or FlateDecode without /DecodeParms. The data starts after "stream" and
// one LF or CRLF, and /Length must end it just before optional whitespace and "endstream"; any
// other layout is nullopt.
std::optional<Stream> streamOf(const PdfFile &file, const Keys &keys, int number)
{
    const auto start = valueOf(file, number);
    auto dictionary = dictionaryOf(file, number);
    if (!start || !dictionary)
        return std::nullopt;
    const QString text = QString::fromLatin1(*dictionary);
    const QRegularExpressionMatch length = keys.length.match(text);
    if (!length.hasMatch())
        return std::nullopt;
    qint64 size = length.captured(1).toLongLong();
    if (length.hasCaptured(2)) { // "/Length n 0 R": the number is an object of its own
        const auto at = valueOf(file, int(size));
        qsizetype i = at.value_or(0);
        const auto value = at ? readInteger(file.bytes, i) : std::nullopt;
        if (!value)
            return std::nullopt;
        size = *value;
    }
    Stream stream;
    if (text.contains(QLatin1String("/Filter"))) {
        if (!text.contains(keys.flate) || text.contains(QLatin1String("/DecodeParms")))
            return std::nullopt;
        stream.flate = true;
    }
    // The dictionary text started at *start, so this lands just after its ">>".
    qsizetype i = skipWhite(file.bytes, *start + dictionary->size());
    if (!startsAt(file.bytes, i, "stream"))
        return std::nullopt;
    i += 6;
    if (i < file.bytes.size() && file.bytes[i] == '\r')
        ++i;
    // A lone CR after "stream" fails; i + 1 + size checks that the data fits in the file.
    if (i >= file.bytes.size() || file.bytes[i] != '\n' || size < 0 || i + 1 + size > file.bytes.size())
        return std::nullopt;
    ++i;
    if (!startsAt(file.bytes, skipWhite(file.bytes, i + size), "endstream"))
        return std::nullopt;
    stream.dictionary = *std::move(dictionary);
    stream.data = file.bytes.mid(i, size);
    return stream;
}

// Inflates zlib-format data into a buffer that starts at four times the input (at least 4096
// bytes) and doubles whenever it fills. Example: 1000 input bytes start with 4096; if inflate
// fills those, the buffer grows to 8192 and output resumes at total_out. Only Z_STREAM_END
// succeeds.
std::optional<QByteArray> inflated(const QByteArray &data)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    QByteArray out(std::max<qsizetype>(data.size() * 4, 4096), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    int result = Z_OK;
    for (;;) {
        if (qsizetype(z.total_out) == out.size())
            out.resize(out.size() * 2);
        z.next_out = reinterpret_cast<Bytef *>(out.data() + z.total_out);
        z.avail_out = uInt(out.size() - qsizetype(z.total_out));
        result = inflate(&z, Z_NO_FLUSH);
        if (result == Z_STREAM_END)
            break;
        // Z_OK or Z_BUF_ERROR with no room left only means the buffer filled; the loop grows it
        // and calls again.
        const bool wantsRoom = z.avail_out == 0 && (result == Z_OK || result == Z_BUF_ERROR);
        if (!wantsRoom) { // an error, or the data ended before the stream did
            inflateEnd(&z);
            return std::nullopt;
        }
    }
    out.resize(qsizetype(z.total_out));
    inflateEnd(&z);
    return out;
}

// compress2 writes zlib format, which inflated() reads back. compressBound is the worst case, so
// one call is enough, and size then holds the real length.
std::optional<QByteArray> deflated(const QByteArray &data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
                  uLong(data.size()), Z_DEFAULT_COMPRESSION)
        != Z_OK)
        return std::nullopt;
    out.resize(qsizetype(size));
    return out;
}

// Rebuilds the whole "n g obj … endobj" with the old dictionary, setting /Length to the new size.
// An indirect length is replaced by a direct one, leaving that length object untouched. Example:
// 1234 bytes and "/Length 8 0 R" become "/Length 1234". /Filter stays, so data must already be
// deflated when stream.flate is true.
QByteArray streamObject(const Keys &keys, int number, int generation, const Stream &stream, const QByteArray &data)
{
    QString dictionary = QString::fromLatin1(stream.dictionary);
    const QRegularExpressionMatch length = keys.length.match(dictionary);
    dictionary.replace(length.capturedStart(), length.capturedLength(), QStringLiteral("/Length %1").arg(data.size()));
    return QByteArray::number(number) + ' ' + QByteArray::number(generation) + " obj\n" + dictionary.toLatin1()
           + "\nstream\n" + data + "\nendstream\nendobj\n";
}

/** The file with the given objects in place of their old bytes, and a new cross-reference table. */
std::optional<QByteArray> rewritten(const PdfFile &file, const std::map<int, QByteArray> &replaced)
{
    std::vector<int> order;
    for (size_t n = 1; n < file.entries.size(); ++n) {
        if (file.entries[n].inUse && file.entries[n].offset > 0)
            order.push_back(int(n));
    }
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return file.entries[size_t(a)].offset < file.entries[size_t(b)].offset; });
    // Every in-use object must start before the table.
    if (order.empty() || file.entries[size_t(order.back())].offset >= file.xrefAt)
        return std::nullopt;
    qsizetype growth = 0;
    for (const auto &[number, bytes] : replaced)
        growth += bytes.size();
    QByteArray out;
    out.reserve(file.bytes.size() + growth + 64);
    // The header and anything else before the first object are copied verbatim.
    out.append(file.bytes.constData(), file.entries[size_t(order.front())].offset);
    std::vector<qint64> offsets(file.entries.size(), 0);
    for (size_t k = 0; k < order.size(); ++k) {
        const auto n = size_t(order[k]);
        const qint64 start = file.entries[n].offset;
        const qint64 end = k + 1 < order.size() ? file.entries[size_t(order[k + 1])].offset : file.xrefAt;
        if (end <= start)
            return std::nullopt; // two objects at one place
        // Where object n now starts, for its table entry.
        offsets[n] = out.size();
        const auto it = replaced.find(int(n));
        if (it != replaced.end())
            out += it->second;
        else
            out.append(file.bytes.constData() + start, end - start);
    }
    const qsizetype xrefAt = out.size();
    out += "xref\n0 " + QByteArray::number(qsizetype(file.entries.size())) + '\n';
    for (size_t n = 0; n < file.entries.size(); ++n) {
        const XrefEntry &entry = file.entries[n];
        // Each entry is exactly 20 bytes, and snprintf needs a 21st for its NUL, which is not
        // appended. Example: offset 1234, generation 0 gives "0000001234 00000 n \n".
        char line[21];
        std::snprintf(line, sizeof line, "%010lld %05d %c \n", static_cast<long long>(entry.inUse ? offsets[n] : entry.offset),
                      entry.generation, entry.inUse ? 'n' : 'f');
        out.append(line, 20);
    }
    out += "trailer\n" + file.trailer + "\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

} // namespace

// Spans take consecutive text objects in order, and their counts must add up to the stream's
// objects exactly. The bytes between objects of one span stay inside that span, and all other
// bytes are copied unchanged. Example: objects A, B, C with spans {2, "Hi"} and {1, "x"} wrap A
// through B in one span and C in the next. A span of zero objects adds nothing, and its text is
// dropped.
std::optional<QByteArray> PdfActualText::markContent(const QByteArray &content, const std::vector<PdfTextSpan> &spans)
{
    const auto objects = textObjectsOf(content);
    if (!objects)
        return std::nullopt;
    size_t total = 0;
    qsizetype textSize = 0;
    for (const PdfTextSpan &span : spans) {
        // A negative count fails rather than shifting later spans.
        if (span.textObjects < 0)
            return std::nullopt;
        total += size_t(span.textObjects);
        textSize += span.text.size();
    }
    if (total != objects->size())
        return std::nullopt;
    QByteArray out;
    out.reserve(content.size() + qsizetype(spans.size()) * 32 + textSize * 2);
    qsizetype copied = 0;
    size_t next = 0;
    for (const PdfTextSpan &span : spans) {
        if (span.textObjects == 0)
            continue;
        const TextObject &first = (*objects)[next];
        const TextObject &last = (*objects)[next + size_t(span.textObjects) - 1];
        out.append(content.constData() + copied, first.begin - copied);
        out += spanStart(span.text);
        out.append(content.constData() + first.begin, last.end - first.begin);
        out += "\nEMC";
        copied = last.end;
        next += size_t(span.textObjects);
    }
    out.append(content.constData() + copied, content.size() - copied);
    return out;
}

// pages must hold one span list per page, in page-tree order. Each page needs its own single
// /Contents stream.
std::optional<QByteArray> PdfActualText::mark(const QByteArray &pdf, const PdfPageSpans &pages)
{
    const auto file = parseFile(pdf);
    if (!file)
        return std::nullopt;
    const Keys keys;
    const auto root = referenceIn(file->trailer, keys.root);
    const auto catalog = root ? dictionaryOf(*file, *root) : std::nullopt;
    const auto tree = catalog ? referenceIn(*catalog, keys.pages) : std::nullopt;
    std::vector<int> pageObjects;
    if (!tree || !collectPages(*file, keys, *tree, pageObjects, 0) || pageObjects.size() != pages.size())
        return std::nullopt;
    std::map<int, QByteArray> replaced;
    for (size_t p = 0; p < pageObjects.size(); ++p) {
        const auto page = dictionaryOf(*file, pageObjects[p]);
        const auto contents = page ? referenceIn(*page, keys.contents) : std::nullopt;
        const auto stream = contents ? streamOf(*file, keys, *contents) : std::nullopt;
        // A stream shared by two pages would be marked twice, so it fails.
        if (!stream || replaced.count(*contents))
            return std::nullopt;
        const auto content = stream->flate ? inflated(stream->data) : std::optional(stream->data);
        const auto marked = content ? markContent(*content, pages[p]) : std::nullopt;
        // Compresses again only when the stream was FlateDecode, so the kept /Filter stays true.
        const auto data = marked && stream->flate ? deflated(*marked) : marked;
        if (!data)
            return std::nullopt;
        // Keeps the generation from the table, so the new object header matches its entry.
        replaced.emplace(*contents, streamObject(keys, *contents, file->entries[size_t(*contents)].generation, *stream, *data));
    }
    return rewritten(*file, replaced);
}

} // namespace quelmar
