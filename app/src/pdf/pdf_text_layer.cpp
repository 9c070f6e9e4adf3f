#include "pdf_text_layer.h"

#include <QDebug>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace quelmar {

namespace {

bool isBreakOrTab(QChar ch)
{
    return ch == u'\r' || ch == u'\n' || ch == u'\t' || ch == QChar::LineSeparator;
}

/** The line as drawText shows it without TextExpandTabs: returns, line feeds and tabs read as blanks. */
QString shownText(const QString &line)
{
    if (std::none_of(line.cbegin(), line.cend(), isBreakOrTab))
        return line; // shared, not copied: the spans of a long sheet hold many lines
    QString text = line;
    std::replace_if(text.begin(), text.end(), isBreakOrTab, QChar(u' '));
    return text;
}

} // namespace

void PdfTextLayer::drawLine(QPainter &painter, const QRectF &box, Qt::Alignment alignment, const QString &line)
{
    const QString text = shownText(line);
    if (text.isEmpty())
        return;
    QTextLayout layout(text, painter.font());
    QTextOption option;
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(true); // keeps the shaped glyphs of the layout for glyphRuns()
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    textLine.setLineWidth(0x01000000); // unbounded: one line, as drawText lays out text it does not wrap
    textLine.setPosition(QPointF(0, 0));
    layout.endLayout();

    // Placed in the box as drawText places a single line.
    const qreal height = textLine.ascent() + textLine.descent();
    qreal top = 0;
    if (alignment & Qt::AlignBottom)
        top = box.height() - height;
    else if (alignment & Qt::AlignVCenter)
        top = (box.height() - height) / 2;
    const auto leftFor = [&](qreal width) {
        if (alignment & Qt::AlignRight)
            return box.width() - width;
        if (alignment & Qt::AlignHCenter)
            return (box.width() - width) / 2;
        return qreal(0);
    };
    const qreal naturalWidth = textLine.naturalTextWidth();
    // drawText clips to the box only when the text's bounds leave it.
    const bool clipped = !box.contains(QRectF(box.x() + leftFor(naturalWidth), box.y() + top, naturalWidth, height));
    if (clipped) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    const QPointF origin(box.x() + leftFor(textLine.horizontalAdvance()), box.y() + top);
    int textObjects = 0;
    for (const QGlyphRun &run : textLine.glyphRuns()) {
        if (run.glyphIndexes().isEmpty())
            continue;
        painter.drawGlyphRun(origin, run);
        ++textObjects;
    }
    if (clipped)
        painter.restore();
    m_pages.back().push_back({text, textObjects});
}

void PdfTextLayer::newPage()
{
    m_pages.emplace_back();
}

QByteArray PdfTextLayer::applyTo(const QByteArray &pdf) const
{
    std::optional<QByteArray> marked = PdfActualText::mark(pdf, m_pages);
    if (!marked) {
        qWarning() << "the PDF's text could not be attached to its lines; it reads back as its glyphs map";
        return pdf;
    }
    return *std::move(marked);
}

} // namespace quelmar
