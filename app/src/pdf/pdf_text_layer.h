#pragma once

#include "pdf/pdf_actual_text.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

class QPainter;

namespace quelmar {

/**
 * @brief Draws the lines of text of a QPdfWriter document and makes the written PDF read back as
 * those lines.
 *
 * A line is drawn as the glyph runs of its layout, placed and clipped as QPainter::drawText(box,
 * alignment, line) places and clips them (the same glyphs at the same positions, so the same page);
 * each run is one text object of the page, which is how applyTo() finds the line again and gives it
 * its text. Without that, Qt's PDF engine maps glyphs back to characters through the font's cmap,
 * and Thai glyphs reached only by substitution read as nothing or as another character.
 */
class PdfTextLayer
{
public:
    /** One line (no line breaks) in the painter's font, pen and clip. */
    void drawLine(QPainter &painter, const QRectF &box, Qt::Alignment alignment, const QString &line);

    /** The lines drawn from now on are on the next page (call it with QPdfWriter::newPage()). */
    void newPage();

    /** The written PDF with each line's text attached; as written, with a warning, when that fails. */
    QByteArray applyTo(const QByteArray &pdf) const;

private:
    PdfPageSpans m_pages{1};
};

} // namespace quelmar
