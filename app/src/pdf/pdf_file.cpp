/*
 * Reads a PDF that has a single cross-reference table into an in-memory list of object entries
 * (offset, generation, in-use), then rewrites it with some objects replaced. read() finds the last
 * startxref, parses each xref subsection into m_entries and copies the trailer dictionary; every
 * other call relies on what it filled in. pages() follows the trailer's /Root to the catalog's
 * /Pages tree and walks it with collectPages. contentsOf() finds a page's content stream from its
 * /Contents reference and its /Length. withObjects() copies the objects in offset order, puts
 * replacements in their place, then writes a new table and trailer. Every object lookup goes
 * through valueOf and dictionaryOf, which check that the header at the recorded offset carries the
 * requested number.
 */
#include "pdf_file.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstdio>

namespace quelmar {

namespace {

// Returns the first index at or after i that is not PDF white-space, or b.size() when only
// white-space remains.
qsizetype skipWhite(const QByteArray &b, qsizetype i)
{
    while (i < b.size() && PdfFile::classOf(b[i]) == PdfFile::white)
        ++i;
    return i;
}

// An i outside 0..size gives false instead of slicing out of range; i equal to size slices to
// nothing, so only an empty what matches there.
bool startsAt(const QByteArray &b, qsizetype i, QByteArrayView what)
{
    return i >= 0 && i <= b.size() && QByteArrayView(b).sliced(i).startsWith(what);
}

/** The index after the ">>" closing the dictionary that opens at i, -1 when it does not close. */
qsizetype dictionaryEnd(const QByteArray &b, qsizetype i)
{
    // Only "<<" and ">>" change the depth. A literal string is skipped whole, so a ">>" inside
    // parentheses does not close anything, and a single '<' opens a hex string that runs to the
    // next '>'. E.g. for "<< /A (x>>) /B <<>> >>" the string is jumped over, depth goes 1, 2, 1,
    // 0, and the index after the last ">>" is returned.
    int depth = 0;
    while (i < b.size()) {
        const char c = b[i];
        if (c == '(') {
            i = PdfFile::literalEnd(b, i);
            if (i < 0)
                return -1;
        } else if (c == '<' && i + 1 < b.size() && b[i + 1] == '<') {
            ++depth;
            i += 2;
        } else if (c == '<') {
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

// Skips leading white-space, then reads unsigned decimal digits and leaves i just after them. With
// no digit, the empty slice fails toLongLong and nothing is returned, while i stays at the first
// non-white byte; a sign is not accepted.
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

// Matches key against the Latin-1 text of the dictionary and returns its first capture, the object
// number of an "n g R" reference; the generation is not checked.
std::optional<int> referenceIn(const QByteArray &dictionary, const QRegularExpression &key)
{
    const QRegularExpressionMatch match = key.match(QString::fromLatin1(dictionary));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

} // namespace

// Expects b[i] to be the opening '('. depth counts nested unescaped parentheses, so "(a(b)c)" ends
// only at the last ')'. A backslash skips the byte after it, so "\)" does not close the string.
qsizetype PdfFile::literalEnd(const QByteArray &b, qsizetype i)
{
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

std::optional<PdfFile> PdfFile::read(const QByteArray &pdf)
{
    PdfFile file(pdf);
    // The last occurrence is taken, the one nearest the end of the file, where the offset of the
    // file's own table is written.
    qsizetype i = pdf.lastIndexOf("startxref");
    if (i < 0)
        return std::nullopt;
    // 9 is the length of "startxref".
    i += 9;
    const auto xref = readInteger(pdf, i);
    // The offset must point inside the file at the keyword "xref". A cross-reference stream, which
    // is an object rather than a table, fails here.
    if (!xref || *xref <= 0 || *xref >= pdf.size() || !startsAt(pdf, *xref, "xref"))
        return std::nullopt;
    // m_xrefAt later bounds the bytes of the last object in withObjects.
    file.m_xrefAt = *xref;
    // Skips the 4 bytes of "xref".
    i = *xref + 4;
    // Each pass reads one subsection, a "first count" header followed by count entries, until the
    // "trailer" keyword appears.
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
        // Subsections may come in any order or leave gaps. The table only grows, and numbers that
        // no subsection lists keep a default entry that is not in use.
        if (file.m_entries.size() < size_t(*first + *count))
            file.m_entries.resize(size_t(*first + *count));
        for (qint64 k = 0; k < *count; ++k) {
            const auto offset = readInteger(pdf, i);
            const auto generation = readInteger(pdf, i);
            i = skipWhite(pdf, i);
            if (!offset || !generation || i >= pdf.size() || (pdf[i] != 'n' && pdf[i] != 'f'))
                return std::nullopt;
            // Each entry reads "offset generation n|f". For a free 'f' entry the first number is
            // kept in offset as well, and withObjects writes it back unchanged.
            file.m_entries[size_t(*first + k)] = {*offset, int(*generation), pdf[i] == 'n'};
            ++i;
        }
    }
    // 7 is the length of "trailer".
    i = skipWhite(pdf, i + 7);
    const qsizetype end = dictionaryEnd(pdf, i);
    if (end < 0)
        return std::nullopt;
    // The trailer keeps its "<<" and ">>" and is written back verbatim by withObjects.
    file.m_trailer = pdf.mid(i, end - i);
    if (file.m_trailer.contains("/Prev"))
        return std::nullopt; // an updated file, with more than one table
    return file;
}

// The entry must be in use, and the bytes at its offset must read "number generation obj" with the
// same number. Object 0 and numbers outside the table give nothing. E.g. with "12 0 obj\n<<…" at
// offset 100, asking for 12 returns the index of the '<'.
std::optional<qsizetype> PdfFile::valueOf(int number) const
{
    if (number <= 0 || size_t(number) >= m_entries.size() || !m_entries[size_t(number)].inUse)
        return std::nullopt;
    qsizetype i = m_entries[size_t(number)].offset;
    const auto n = readInteger(m_bytes, i);
    const auto generation = readInteger(m_bytes, i);
    i = skipWhite(m_bytes, i);
    if (!n || *n != number || !generation || !startsAt(m_bytes, i, "obj"))
        return std::nullopt;
    return skipWhite(m_bytes, i + 3);
}

// Returns the object's value only when it is a dictionary, as the bytes from its "<<" to the
// matching ">>" inclusive. For a stream object this is its dictionary without the data.
std::optional<QByteArray> PdfFile::dictionaryOf(int number) const
{
    const auto start = valueOf(number);
    if (!start || !startsAt(m_bytes, *start, "<<"))
        return std::nullopt;
    const qsizetype end = dictionaryEnd(m_bytes, *start);
    if (end < 0)
        return std::nullopt;
    return m_bytes.mid(*start, end - *start);
}

// Walks the page tree depth-first. A /Type /Page node is a leaf and is appended; a /Type /Pages
// node recurses into each /Kids reference in order, so pages ends up in reading order. A node that
// is neither, that cannot be read, or that lies more than 32 levels down fails the whole walk,
// which also bounds the recursion when /Kids form a cycle.
bool PdfFile::collectPages(int node, std::vector<int> &pages, int depth) const
{
    const auto dictionary = dictionaryOf(node);
    if (!dictionary || depth > 32)
        return false;
    const QString text = QString::fromLatin1(*dictionary);
    // The negative lookahead keeps "/Page" from matching inside "/Pages".
    if (m_keys.pageType.match(text).hasMatch()) {
        pages.push_back(node);
        return true;
    }
    const QRegularExpressionMatch kids = m_keys.kids.match(text);
    if (!m_keys.pagesType.match(text).hasMatch() || !kids.hasMatch())
        return false;
    // The /Kids capture is everything between the brackets; each "n g R" inside it gives one
    // child.
    for (auto it = m_keys.reference.globalMatch(kids.captured(1)); it.hasNext();) {
        if (!collectPages(it.next().captured(1).toInt(), pages, depth + 1))
            return false;
    }
    return true;
}

// Chains trailer /Root → catalog dictionary → its /Pages reference → tree walk. Any missing link
// gives nothing; a /Pages node with an empty /Kids array gives an empty list.
std::optional<std::vector<int>> PdfFile::pages() const
{
    const auto root = referenceIn(m_trailer, m_keys.root);
    const auto catalog = root ? dictionaryOf(*root) : std::nullopt;
    const auto tree = catalog ? referenceIn(*catalog, m_keys.pages) : std::nullopt;
    std::vector<int> pages;
    if (!tree || !collectPages(*tree, pages, 0))
        return std::nullopt;
    return pages;
}

// /Contents must be a single "n g R" reference, so an array of streams does not match. A stream
// with no filter is accepted, and so is a plain /FlateDecode filter as long as there is no
// /DecodeParms. The stream keyword, its end of line, exactly size bytes and "endstream" must all
// line up.
std::optional<PdfFile::Stream> PdfFile::contentsOf(int page) const
{
    const auto pageDictionary = dictionaryOf(page);
    const auto number = pageDictionary ? referenceIn(*pageDictionary, m_keys.contents) : std::nullopt;
    const auto start = number ? valueOf(*number) : std::nullopt;
    // start is where the dictionary begins, so start plus the dictionary's size is where the
    // "stream" keyword is looked for.
    const auto dictionary = number ? dictionaryOf(*number) : std::nullopt;
    if (!start || !dictionary)
        return std::nullopt;
    const QString text = QString::fromLatin1(*dictionary);
    const QRegularExpressionMatch length = m_keys.length.match(text);
    if (!length.hasMatch())
        return std::nullopt;
    // Capture 1 is the number; capture 2 is present only when the length is an indirect "n 0 R".
    qint64 size = length.captured(1).toLongLong();
    if (length.hasCaptured(2)) { // "/Length n 0 R": the number is an object of its own
        const auto at = valueOf(int(size));
        // When there is no value, i starts at 0 but readInteger is not called, so nothing is read
        // from there.
        qsizetype i = at.value_or(0);
        const auto value = at ? readInteger(m_bytes, i) : std::nullopt;
        if (!value)
            return std::nullopt;
        size = *value;
    }
    Stream stream;
    // Any /Filter that is not directly /FlateDecode gives nothing. An array such as "/Filter
    // [/FlateDecode]" does not match flate.
    if (text.contains(QLatin1String("/Filter"))) {
        if (!text.contains(m_keys.flate) || text.contains(QLatin1String("/DecodeParms")))
            return std::nullopt;
        stream.flate = true;
    }
    qsizetype i = skipWhite(m_bytes, *start + dictionary->size());
    if (!startsAt(m_bytes, i, "stream"))
        return std::nullopt;
    i += 6;
    // The stream keyword must be followed by CRLF or by LF alone; a bare CR fails the next check.
    if (i < m_bytes.size() && m_bytes[i] == '\r')
        ++i;
    // The bound includes the LF still to be skipped. E.g. with the LF at 500 and size 20, the data
    // is bytes 501..520, so the file must hold at least 521 bytes.
    if (i >= m_bytes.size() || m_bytes[i] != '\n' || size < 0 || i + 1 + size > m_bytes.size())
        return std::nullopt;
    ++i;
    // Only white-space may separate the data's last byte from "endstream", so a /Length that is
    // too short or too long is caught here.
    if (!startsAt(m_bytes, skipWhite(m_bytes, i + size), "endstream"))
        return std::nullopt;
    stream.number = *number;
    stream.generation = m_entries[size_t(*number)].generation;
    // Head and tail are cut around the whole /Length entry, including an indirect "n 0 R".
    // objectWith therefore writes a direct length, and the old length object is left as it is.
    stream.dictionaryHead = dictionary->left(length.capturedStart());
    stream.dictionaryTail = dictionary->mid(length.capturedEnd());
    stream.data = m_bytes.mid(i, size);
    return stream;
}

// Rebuilds the object with a direct /Length equal to newData's size; the "\n" before endstream is
// not counted in the length. E.g. object 7, generation 0, with 3 bytes gives "7 0 obj\n" + head +
// "/Length 3" + tail + "\nstream\n…".
QByteArray PdfFile::Stream::objectWith(const QByteArray &newData) const
{
    return QByteArray::number(number) + ' ' + QByteArray::number(generation) + " obj\n" + dictionaryHead + "/Length "
           + QByteArray::number(newData.size()) + dictionaryTail + "\nstream\n" + newData + "\nendstream\nendobj\n";
}

// Objects are copied in offset order, each running up to the next object's offset and the last one
// up to the old table, so whatever lies between objects travels with the object before it. A
// replacement takes the place of a whole span; keys that are not in-use entries are ignored. The
// new offset of each object is recorded as the output grows.
std::optional<QByteArray> PdfFile::withObjects(const std::map<int, QByteArray> &objects) const
{
    std::vector<int> order;
    for (size_t n = 1; n < m_entries.size(); ++n) {
        if (m_entries[n].inUse && m_entries[n].offset > 0)
            order.push_back(int(n));
    }
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return m_entries[size_t(a)].offset < m_entries[size_t(b)].offset; });
    // Nothing is written unless the last object lies before the old table. The old table and
    // trailer are dropped, and new ones follow the objects.
    if (order.empty() || m_entries[size_t(order.back())].offset >= m_xrefAt)
        return std::nullopt;
    qsizetype growth = 0;
    for (const auto &[number, bytes] : objects)
        growth += bytes.size();
    QByteArray out;
    out.reserve(m_bytes.size() + growth + 64);
    // The bytes before the first object are copied unchanged.
    out.append(m_bytes.constData(), m_entries[size_t(order.front())].offset);
    // Indexed by object number; entries that are not copied keep 0.
    std::vector<qint64> offsets(m_entries.size(), 0);
    for (size_t k = 0; k < order.size(); ++k) {
        const auto n = size_t(order[k]);
        const qint64 start = m_entries[n].offset;
        const qint64 end = k + 1 < order.size() ? m_entries[size_t(order[k + 1])].offset : m_xrefAt;
        if (end <= start)
            return std::nullopt; // two objects at one place
        offsets[n] = out.size();
        const auto it = objects.find(int(n));
        if (it != objects.end())
            out += it->second;
        else
            out.append(m_bytes.constData() + start, end - start);
    }
    // The new table starts where the copied objects end, and startxref below points to it.
    const qsizetype xrefAt = out.size();
    out += "xref\n0 " + QByteArray::number(qsizetype(m_entries.size())) + '\n';
    for (size_t n = 0; n < m_entries.size(); ++n) {
        const XrefEntry &entry = m_entries[n];
        // Each table line is exactly 20 bytes: a 10-digit offset, a space, a 5-digit generation, a
        // space, the type, a space and LF. The 21st byte holds snprintf's terminating NUL, which
        // is not appended. E.g. offset 1234, generation 0, in use gives "0000001234 00000 n \n".
        char line[21];
        std::snprintf(line, sizeof line, "%010lld %05d %c \n",
                      static_cast<long long>(entry.inUse ? offsets[n] : entry.offset), entry.generation,
                      entry.inUse ? 'n' : 'f');
        out.append(line, 20);
    }
    out += "trailer\n" + m_trailer + "\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

} // namespace quelmar
