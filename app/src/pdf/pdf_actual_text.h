#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace quelmar {

/** @brief One drawn line: its text, and how many text objects (BT … ET) its glyphs took, in drawing order. */
struct PdfTextSpan {
    QString text;
    int textObjects = 0;
};

/** @brief The spans of each page, pages in document order, spans in drawing order. */
using PdfPageSpans = std::vector<std::vector<PdfTextSpan>>;

/**
 * @brief Gives each drawn line of a PDF written by QPdfWriter its own text: the line's text objects
 * are enclosed in a marked-content span whose ActualText is the line as written.
 *
 * The glyphs stay as they are; only what a text extractor or a viewer's search reads changes.
 * Extractors take a span's ActualText instead of mapping glyphs back to characters, which fails for
 * glyphs a font reaches only by substitution: Thai tone marks moved over an upper vowel, sara am
 * split into nikhahit and sara aa (drawn in another order than it is written).
 *
 * Handles the files QPdfWriter writes (see PdfFile). Answers nothing for any other, and when a
 * page's text objects do not add up to its spans; the caller then keeps the file as it was.
 */
class PdfActualText
{
public:
    static std::optional<QByteArray> mark(const QByteArray &pdf, const PdfPageSpans &pages);

    /** The content stream with its text objects enclosed, spans in order; nothing when they do not match. */
    static std::optional<QByteArray> markContent(const QByteArray &content, const std::vector<PdfTextSpan> &spans);
};

} // namespace quelmar
