#pragma once

#include <QByteArray>
#include <QRegularExpression>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace quelmar {

/**
 * @brief A PDF as QPdfWriter writes it, read so that some of its objects can be written anew: one
 * cross-reference table, objects found by their offsets, a page tree of /Kids, one content stream
 * a page, Flate-compressed or plain, its length direct or an object of its own.
 *
 * Reading answers nothing for anything else (an updated file, object streams, a filter other than
 * Flate), so a caller can keep the file as it is.
 */
class PdfFile
{
public:
    /** A stream object as stored. */
    struct Stream {
        int number = 0;
        int generation = 0;
        QByteArray dictionaryHead; // the dictionary up to its /Length …
        QByteArray dictionaryTail; // … and after it
        QByteArray data;
        bool flate = false;

        /** The whole object with other data (stored as given) in place of its own. */
        QByteArray objectWith(const QByteArray &data) const;
    };

    static std::optional<PdfFile> read(const QByteArray &pdf);

    /** The page objects in page order. */
    std::optional<std::vector<int>> pages() const;
    /** The content stream of a page object. */
    std::optional<Stream> contentsOf(int page) const;
    /** The file with the given objects (number → the whole object) in place of theirs, and a new cross-reference table. */
    std::optional<QByteArray> withObjects(const std::map<int, QByteArray> &objects) const;

    /** The PDF's white-space and delimiter characters; everything else is a regular character. */
    enum CharClass : unsigned char { regular, white, delimiter };
    static CharClass classOf(char c) { return charClasses[static_cast<unsigned char>(c)]; }
    /** The index after the ')' closing the literal string that opens at i, -1 when it does not close. */
    static qsizetype literalEnd(const QByteArray &b, qsizetype i);

private:
    static constexpr std::array<CharClass, 256> charClasses = [] {
        std::array<CharClass, 256> classes{};
        for (const unsigned char c : {' ', '\n', '\r', '\t', '\f', '\0'})
            classes[c] = white;
        for (const unsigned char c : {'(', ')', '<', '>', '[', ']', '{', '}', '/', '%'})
            classes[c] = delimiter;
        return classes;
    }();

    struct XrefEntry {
        qint64 offset = 0;
        int generation = 0;
        bool inUse = false;
    };

    /** The dictionary keys read here; made once a file (a pattern is compiled on its first match). */
    struct Keys {
        QRegularExpression root{QStringLiteral("/Root\\s+(\\d+)\\s+\\d+\\s+R")};
        QRegularExpression pages{QStringLiteral("/Pages\\s+(\\d+)\\s+\\d+\\s+R")};
        QRegularExpression contents{QStringLiteral("/Contents\\s+(\\d+)\\s+\\d+\\s+R")};
        QRegularExpression kids{QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]")};
        QRegularExpression reference{QStringLiteral("(\\d+)\\s+\\d+\\s+R")};
        QRegularExpression pageType{QStringLiteral("/Type\\s*/Page(?![A-Za-z0-9])")};
        QRegularExpression pagesType{QStringLiteral("/Type\\s*/Pages(?![A-Za-z0-9])")};
        QRegularExpression length{QStringLiteral("/Length\\s+(\\d+)(\\s+\\d+\\s+R)?")};
        QRegularExpression flate{QStringLiteral("/Filter\\s*/FlateDecode(?![A-Za-z0-9])")};
    };

    explicit PdfFile(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }
    std::optional<qsizetype> valueOf(int number) const;
    std::optional<QByteArray> dictionaryOf(int number) const;
    bool collectPages(int node, std::vector<int> &pages, int depth) const;

    QByteArray m_bytes;
    std::vector<XrefEntry> m_entries;
    qsizetype m_xrefAt = 0;
    QByteArray m_trailer;
    Keys m_keys;
};

} // namespace quelmar
