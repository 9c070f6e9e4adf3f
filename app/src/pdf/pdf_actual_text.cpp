/*
 * Gives each drawn line of a PDF an ActualText marked-content span. mark reads the file, collects
 * each page's content stream, and splits the pages into runs that are processed in parallel: each
 * stream is inflated, passed to markContent, deflated again, and finally written back into the
 * file as a replacement object. markContent uses textObjectsOf to find the BT…ET ranges, checks
 * that their count equals the sum of the spans' textObjects, and copies the content with a span
 * opening before each span's first object and EMC after its last. If any page cannot be read or
 * does not match, the whole call answers nothing.
 */
#include "pdf_actual_text.h"

#include "pdf/pdf_file.h"
#include "pdf/pdf_flate.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

#include <cstring>

namespace quelmar {

namespace {

// Byte offsets into the content stream.
struct TextObject {
    qsizetype begin; // at "BT"
    qsizetype end;   // after "ET"
};

/** The text objects of a content stream, in order; nothing when it cannot be read safely. */
std::optional<std::vector<TextObject>> textObjectsOf(const QByteArray &content)
{
    // A small tokenizer that steps over comments, strings and names, so that a "BT" or "ET" inside
    // them is not taken for an operator. A nested BT, an ET with no open BT, or an unterminated
    // string gives up.
    std::vector<TextObject> objects;
    const char *const begin = content.constData();
    const char *const end = begin + content.size();
    const char *open = nullptr;
    const char *p = begin;
    while (p < end) {
        switch (PdfFile::classOf(*p)) {
        case PdfFile::white:
            ++p;
            break;
        case PdfFile::delimiter:
            if (*p == '%') {
                while (p < end && *p != '\n' && *p != '\r')
                    ++p;
            } else if (*p == '(') {
                // literalEnd gives the offset just past the closing parenthesis, or a negative
                // value when there is none.
                const qsizetype after = PdfFile::literalEnd(content, p - begin);
                if (after < 0)
                    return std::nullopt;
                p = begin + after;
            } else if (*p == '<' && p + 1 < end && p[1] == '<') { // a dictionary
                p += 2;
            } else if (*p == '<') { // a hex string
                p = static_cast<const char *>(std::memchr(p, '>', size_t(end - p)));
                if (!p)
                    return std::nullopt;
                ++p;
            } else if (*p == ')') {
                return std::nullopt;
            } else if (*p == '/') { // a name
                ++p;
                while (p < end && PdfFile::classOf(*p) == PdfFile::regular)
                    ++p;
            } else {
                ++p;
            }
            break;
        case PdfFile::regular: {
            const char *const start = p;
            while (p < end && PdfFile::classOf(*p) == PdfFile::regular)
                ++p;
            // Only two-character tokens can be BT, ET or BI; numbers and longer operators are
            // passed over.
            if (p - start != 2)
                break;
            if (start[0] == 'B' && start[1] == 'T') {
                if (open)
                    return std::nullopt;
                open = start;
            } else if (start[0] == 'E' && start[1] == 'T') {
                if (!open)
                    return std::nullopt;
                objects.push_back({open - begin, p - begin});
                open = nullptr;
            } else if (start[0] == 'B' && start[1] == 'I') {
                return std::nullopt; // inline image data could read as operators
            }
            break;
        }
        }
    }
    // A BT that is never closed.
    if (open)
        return std::nullopt;
    return objects;
}

void appendEscaped(QByteArray &out, char c)
{
    switch (c) {
    // Escaping keeps the parentheses of the literal string balanced; UTF-16 bytes can equal '(' ,
    // ')' or '\\'.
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
    // Each UTF-16 unit is written high byte first: U+0041 becomes 0x00 0x41. A character outside
    // the BMP arrives as two surrogate units and is written as both, in order.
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

} // namespace

std::optional<QByteArray> PdfActualText::markContent(const QByteArray &content, const std::vector<PdfTextSpan> &spans)
{
    const auto objects = textObjectsOf(content);
    if (!objects)
        return std::nullopt;
    size_t total = 0;
    qsizetype textSize = 0;
    for (const PdfTextSpan &span : spans) {
        if (span.textObjects < 0)
            return std::nullopt;
        total += size_t(span.textObjects);
        textSize += span.text.size();
    }
    // Example: five text objects with spans of 2, 0 and 3 pass; the first span wraps objects 0–1,
    // the empty span is skipped, and the last span wraps objects 2–4.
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
        // Bytes between the previous span and this one, such as graphics operators, are copied
        // unchanged.
        out.append(content.constData() + copied, first.begin - copied);
        out += spanStart(span.text);
        out.append(content.constData() + first.begin, last.end - first.begin);
        out += "\nEMC";
        copied = last.end;
        next += size_t(span.textObjects);
    }
    // Everything after the last span's ET, unchanged.
    out.append(content.constData() + copied, content.size() - copied);
    return out;
}

std::optional<QByteArray> PdfActualText::mark(const QByteArray &pdf, const PdfPageSpans &pages)
{
    const auto file = PdfFile::read(pdf);
    const auto pageObjects = file ? file->pages() : std::nullopt;
    if (!pageObjects || pageObjects->size() != pages.size())
        return std::nullopt;
    std::vector<PdfFile::Stream> streams;
    for (const int page : *pageObjects) {
        auto stream = file->contentsOf(page);
        if (!stream)
            return std::nullopt;
        streams.push_back(*std::move(stream));
    }
    // Inflating, marking and deflating the pages is most of the work: runs of pages share the
    // thread pool, each run with a zlib state of its own.
    struct Run {
        size_t first;
        size_t end;
    };
    std::vector<Run> runs;
    // Example: 100 streams on 8 threads give 100/8+1 = 13 pages a run, so runs [0,13) … [91,100);
    // 10 streams give max(8, 2) = 8, so runs [0,8) and [8,10).
    const size_t runLength = std::max<size_t>(8, streams.size() / size_t(std::max(1, QThread::idealThreadCount())) + 1);
    for (size_t first = 0; first < streams.size(); first += runLength)
        runs.push_back({first, std::min(streams.size(), first + runLength)});
    std::vector<std::optional<QByteArray>> objects(streams.size());
    // Each run writes only its own slots of objects, so the threads never share a slot;
    // blockingMap returns once every run is done.
    QtConcurrent::blockingMap(runs, [&](const Run &run) {
        PdfFlate flate;
        for (size_t p = run.first; p < run.end; ++p) {
            const PdfFile::Stream &stream = streams[p];
            const QByteArray *content = stream.flate ? flate.inflate(stream.data) : &stream.data;
            const auto marked = content ? markContent(*content, pages[p]) : std::nullopt;
            // A stream that was stored uncompressed is written back uncompressed.
            const auto data = marked && stream.flate ? flate.deflate(*marked) : marked;
            if (data)
                objects[p] = stream.objectWith(*data);
        }
    });
    std::map<int, QByteArray> replaced;
    for (size_t p = 0; p < streams.size(); ++p) {
        if (!objects[p] || !replaced.emplace(streams[p].number, *std::move(objects[p])).second)
            return std::nullopt; // unmatched, or one stream for two pages
    }
    // The stream objects are replaced by their numbers, and the rest of the file is kept.
    return file->withObjects(replaced);
}

} // namespace quelmar
