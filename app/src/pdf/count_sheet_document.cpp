/*
 * Builds a stock-count sheet as an A4 portrait PDF in memory from a list of stock-balance summary
 * rows. Every row is first laid out into wrapped paragraphs per column, which gives its height.
 * Those heights then decide where the pages break, so the page count is known before any footer is
 * drawn. Each page is painted with the title, the details line and a page-number footer, plus the
 * shaded column-head row on the first page only. The grid rows follow, with on-hand figures that
 * shrink or break to fit and, when asked for, pictures cropped square. All text is drawn through
 * one PdfTextLayer, which processes the finished bytes last.
 */
#include "count_sheet_document.h"

#include "pdf/pdf_text_layer.h"
#include "text/safe_number_format.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace quelmar {

namespace {

// A4 measured in points, the unit of every length below.
constexpr qreal pageWidth = 595.28;
constexpr qreal pageHeight = 841.89;
constexpr qreal marginX = 24;
constexpr qreal marginY = 26;
constexpr qreal headerGap = 6;
constexpr qreal titleGap = 12; // between the title and the details line beside it
constexpr qreal footerGap = 6;
constexpr qreal cellMargin = 4;
constexpr qreal pictureSide = 32;
constexpr qreal pictureMargin = 2;
// Height kept empty in each row for writing, so a row is never shorter than 14 + 2 × 4 = 22 points
// even when its texts are short.
constexpr qreal writingBlank = 14;
constexpr qreal gridWidth = 0.5;

const QColor grey(107, 114, 128);
const QColor gridColour(181, 188, 198);
const QColor headFill(240, 242, 245);

const QString family = QStringLiteral("Prompt");

QFont font(qreal size, bool bold)
{
    QFont f(family);
    f.setPixelSize(int(size)); // the writer works at 72 dpi: one pixel is one point
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

enum class Column { picture, item, warehouse, unit, onHand, counted, note };

struct ColumnSpec {
    Column column;
    QString head;
    Qt::Alignment headAlign;
    qreal fixed; // points; 0 for a flexible column
    qreal flex;
};

// Columns in drawing order; the picture column comes first and only when asked for. Fixed columns
// take their width in points, and the rest share what remains by their flex weights.
std::vector<ColumnSpec> columnsOf(bool withPictures)
{
    std::vector<ColumnSpec> columns;
    if (withPictures)
        columns.push_back({Column::picture, QStringLiteral("รูป"), Qt::AlignHCenter, 40, 0});
    columns.push_back({Column::item, QStringLiteral("สินค้า"), Qt::AlignLeft, 0, 3.2});
    columns.push_back({Column::warehouse, QStringLiteral("คลัง"), Qt::AlignLeft, 0, 1.3});
    columns.push_back({Column::unit, QStringLiteral("หน่วย"), Qt::AlignHCenter, 40, 0});
    columns.push_back({Column::onHand, QStringLiteral("คงเหลือ"), Qt::AlignRight, 52, 0});
    columns.push_back({Column::counted, QStringLiteral("นับจริง"), Qt::AlignHCenter, 56, 0});
    columns.push_back({Column::note, QStringLiteral("หมายเหตุ"), Qt::AlignLeft, 0, 1.2});
    return columns;
}

// Fixed columns keep their width, and each flexible one gets the leftover width in proportion to
// its flex. With pictures on the 547.28-point table, fixed is 40+40+52+56 = 188 and flex is
// 3.2+1.3+1.2 = 5.7, so item gets 359.28 × 3.2 / 5.7 ≈ 201.7, warehouse ≈ 81.9 and note ≈ 75.6.
// The flex sum must be above zero, which columnsOf keeps by always adding the three flexible
// columns.
std::vector<qreal> widthsOf(const std::vector<ColumnSpec> &columns, qreal total)
{
    qreal fixed = 0;
    qreal flex = 0;
    for (const ColumnSpec &c : columns) {
        fixed += c.fixed;
        flex += c.flex;
    }
    std::vector<qreal> widths;
    for (const ColumnSpec &c : columns)
        widths.push_back(c.fixed > 0 ? c.fixed : (total - fixed) * c.flex / flex);
    return widths;
}

/** One paragraph broken into at most maxLines lines; the last one ends with an ellipsis when cut. */
struct Paragraph {
    QFont font;
    QColor colour;
    QStringList lines;
    qreal lineHeight = 0;
    qreal height() const { return lines.size() * lineHeight; }
};

// Wraps text at word boundaries, or anywhere when a word is too long, then keeps at most maxLines
// lines. Empty text gives no lines and so height 0, though lineHeight is still set.
Paragraph paragraph(const QString &text, const QFont &f, const QColor &colour, qreal width, int maxLines)
{
    Paragraph p{f, colour, {}, QFontMetricsF(f).height()};
    if (text.isEmpty())
        return p;
    QTextLayout layout(text, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<std::pair<int, int>> spans;
    // All lines are made first, without a limit, so it is known whether the text overflows
    // maxLines.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        spans.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    const QFontMetricsF metrics(f);
    for (size_t i = 0; i < spans.size(); ++i) {
        if (int(i) == maxLines - 1 && spans.size() > size_t(maxLines)) {
            p.lines << metrics.elidedText(text.mid(spans[i].first).simplified(), Qt::ElideRight, width);
            break;
        }
        // Trimming drops the spaces left at each break.
        p.lines << text.mid(spans[i].first, spans[i].second).trimmed();
    }
    return p;
}

/**
 * A figure of the on-hand column, always whole: in the body size when it fits, else in the
 * largest smaller size that holds it on one line, else at the smallest size over as many lines
 * as it needs, broken after a thousands separator or before the decimal point.
 */
Paragraph figureParagraph(const QString &text, qreal width)
{
    // Sizes tried from the body size down; the last one is also the size used when the figure must
    // break.
    constexpr int sizes[] = {9, 8, 7};
    // An empty figure, as qtyText gives for a non-finite quantity, has no lines but keeps a
    // body-size line height.
    if (text.isEmpty())
        return Paragraph{font(sizes[0], false), Qt::black, {}, QFontMetricsF(font(sizes[0], false)).height()};
    for (const int size : sizes) {
        const QFont f = font(size, false);
        if (QFontMetricsF(f).horizontalAdvance(text) <= width)
            return Paragraph{f, Qt::black, {text}, QFontMetricsF(f).height()};
    }
    const QFont smallest = font(sizes[std::size(sizes) - 1], false);
    const QFontMetricsF metrics(smallest);
    Paragraph p{smallest, Qt::black, {}, metrics.height()};
    QString line;
    int from = 0;
    // Pieces end after each comma, and one piece runs from the decimal point to the end, so
    // "1,234,567.89" gives "1,", "234,", "567" and ".89". A new line starts only between pieces,
    // when the next one no longer fits.
    while (from < text.size()) {
        // The next piece: up to and with the next ",", or from the "." to the end.
        int to = from;
        if (text.at(from) == u'.') {
            to = int(text.size());
        } else {
            while (to < text.size() && text.at(to) != u',' && text.at(to) != u'.')
                ++to;
            if (to < text.size() && text.at(to) == u',')
                ++to;
        }
        const QString piece = text.mid(from, to - from);
        if (!line.isEmpty() && metrics.horizontalAdvance(line + piece) > width) {
            p.lines << line;
            line.clear();
        }
        line += piece;
        // A piece wider than the column on its own goes character by character.
        while (metrics.horizontalAdvance(line) > width && line.size() > 1) {
            // fit starts at 1, so at least one character leaves the line each turn and the loop
            // ends even when a single character is wider than the column.
            int fit = 1;
            while (fit < line.size() && metrics.horizontalAdvance(line.left(fit + 1)) <= width)
                ++fit;
            p.lines << line.left(fit);
            line = line.mid(fit);
        }
        from = to;
    }
    if (!line.isEmpty())
        p.lines << line;
    return p;
}

/** The header's details line, at most `width` wide: the warehouse label is shortened first. */
QString detailsLine(const QString &warehouseLabel, int rowCount, const QDateTime &stamp, const QFont &f, qreal width)
{
    // The row count and the time stamp form a tail that is never shortened.
    const QString tail = QStringLiteral("  ·  ") + QString::number(rowCount) + QStringLiteral(" รายการ  ·  ")
                         + stamp.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    const QFontMetricsF metrics(f);
    const QString whole = warehouseLabel + tail;
    if (metrics.horizontalAdvance(whole) <= width)
        return whole;
    // A point to spare: the label's shaped width can differ a little once joined to the rest.
    const qreal room = std::max<qreal>(0, width - metrics.horizontalAdvance(tail) - 1);
    // Only the warehouse label is elided, into the width left after the tail and the spare point,
    // never below zero.
    return metrics.elidedText(warehouseLabel, Qt::ElideRight, room) + tail;
}

/** The laid-out texts of one table row. */
struct RowLayout {
    std::vector<std::vector<Paragraph>> cells; // one list of paragraphs per column
    qreal height = 0;
};

// Stacked height of a cell's paragraphs; an empty cell counts 0.
qreal cellHeight(const std::vector<Paragraph> &paragraphs)
{
    qreal h = 0;
    for (const Paragraph &p : paragraphs)
        h += p.height();
    return h;
}

QString trimmedOrEmpty(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

struct Fonts {
    QFont regular9 = font(9, false);
    QFont bold9 = font(9, true);
    QFont regular8 = font(8, false);
    QFont bold14 = font(14, true);
};

// Lays out one data row. The item cell stacks the code (one bold line), the first description (up
// to two lines) and the second description (one smaller grey line), and leaves out empty
// descriptions. The row height is the tallest cell plus the cell margins, but at least the writing
// blank, or the picture square and its margin when pictures are on.
RowLayout layoutRow(const ApiStockBalanceSummaryModel &row, const std::vector<ColumnSpec> &columns,
                    const std::vector<qreal> &widths, const Fonts &fonts)
{
    RowLayout out;
    qreal tallest = writingBlank + 2 * cellMargin;
    for (size_t i = 0; i < columns.size(); ++i) {
        const qreal inner = widths[i] - 2 * cellMargin;
        std::vector<Paragraph> cell;
        switch (columns[i].column) {
        case Column::picture:
            // The picture column adds no paragraphs, only its height: 32 + 2 × 2 = 36 points.
            tallest = std::max(tallest, pictureSide + 2 * pictureMargin);
            break;
        case Column::item: {
            cell.push_back(paragraph(row.itemCode.value_or(QString()), fonts.bold9, Qt::black, inner, 1));
            const QString first = trimmedOrEmpty(row.itemDescription1);
            if (!first.isEmpty())
                cell.push_back(paragraph(first, fonts.regular9, Qt::black, inner, 2));
            const QString second = trimmedOrEmpty(row.itemDescription2);
            if (!second.isEmpty())
                cell.push_back(paragraph(second, fonts.regular8, grey, inner, 1));
            break;
        }
        case Column::warehouse:
            cell.push_back(paragraph(row.whouseName.value_or(QString()), fonts.regular9, Qt::black, inner, 2));
            break;
        case Column::unit:
            cell.push_back(paragraph(row.unitName.value_or(QString()), fonts.regular9, Qt::black, inner, 2));
            break;
        case Column::onHand:
            // The on-hand figure is the only text that changes size to fit its column.
            cell.push_back(figureParagraph(CountSheetDocument::qtyText(row.onhandQty), inner));
            break;
        // Counted and note stay empty for writing by hand.
        case Column::counted:
        case Column::note:
            break;
        }
        tallest = std::max(tallest, cellHeight(cell) + 2 * cellMargin);
        out.cells.push_back(std::move(cell));
    }
    out.height = tallest;
    return out;
}

void drawParagraphs(QPainter &painter, PdfTextLayer &text, const std::vector<Paragraph> &paragraphs,
                    const QRectF &box, Qt::Alignment align)
{
    // The paragraphs are drawn as one block centred vertically in the box, line by line at each
    // paragraph's own line height.
    qreal y = box.top() + (box.height() - cellHeight(paragraphs)) / 2;
    for (const Paragraph &p : paragraphs) {
        painter.setFont(p.font);
        painter.setPen(p.colour);
        for (const QString &line : p.lines) {
            text.drawLine(painter, QRectF(box.left(), y, box.width(), p.lineHeight), align | Qt::AlignVCenter, line);
            y += p.lineHeight;
        }
    }
}

void drawPicture(QPainter &painter, const QByteArray &bytes, const QRectF &box)
{
    QImage image;
    // Missing or unreadable picture bytes leave the cell blank.
    if (bytes.isEmpty() || !image.loadFromData(bytes) || image.isNull())
        return;
    // Cover the square: cut the longer side, keep the centre.
    const qreal side = std::min(image.width(), image.height());
    // Centre crop: a 300×200 image gives side 200 and a source starting at x 50, so 50 pixels go
    // from each side.
    const QRectF source((image.width() - side) / 2, (image.height() - side) / 2, side, side);
    painter.drawImage(box, image, source);
}

} // namespace

// Registers the two bundled Prompt faces on the first call only, under a mutex so that calls from
// several threads register them once. The outcome is kept, so a failed load is never tried again,
// and true means both faces loaded.
bool CountSheetDocument::ensureFonts()
{
    static QMutex mutex;
    static int state = 0; // 0 not tried, 1 loaded, -1 failed
    QMutexLocker lock(&mutex);
    if (state == 0) {
        const int regular = QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/Prompt-Regular.ttf"));
        const int bold = QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/Prompt-Bold.ttf"));
        state = regular >= 0 && bold >= 0 ? 1 : -1;
    }
    return state == 1;
}

QString CountSheetDocument::qtyText(double value)
{
    // Non-finite quantities print nothing rather than a figure.
    if (!std::isfinite(value))
        return {};
    return DecimalPattern::format(value, qtyPattern);
}

QByteArray CountSheetDocument::build(const std::vector<ApiStockBalanceSummaryModel> &rows,
                                     const CountSheetPictures &pictures, const QString &warehouseLabel,
                                     bool withPictures, const QDateTime &stamp)
{
    QByteArray bytes;
    // The PDF is written into bytes held here, so applyTo can process them after writing ends.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    PdfTextLayer text; // every text of the sheet goes through it, so the PDF reads back as written
    {
        // The writer lives in this block, which closes before applyTo reads the bytes.
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(QStringLiteral("ใบนับสต๊อก"));
        writer.setCreator(QStringLiteral("Quelmar"));

        const Fonts fonts;
        const auto columns = columnsOf(withPictures);
        const qreal tableWidth = pageWidth - 2 * marginX;
        const auto widths = widthsOf(columns, tableWidth);

        // Head row.
        std::vector<Paragraph> heads;
        qreal headHeight = 0;
        for (size_t i = 0; i < columns.size(); ++i) {
            // Head texts get the same 4-point side margins as the cells and one line each; the
            // head row adds 5 points of padding above and below the tallest head.
            heads.push_back(paragraph(columns[i].head, fonts.bold9, Qt::black, widths[i] - 8, 1));
            headHeight = std::max(headHeight, heads.back().height() + 10);
        }

        // Rows laid out first, so the page count is known before the first footer.
        std::vector<RowLayout> layouts;
        layouts.reserve(rows.size());
        for (const ApiStockBalanceSummaryModel &row : rows)
            layouts.push_back(layoutRow(row, columns, widths, fonts));

        const QString title = QStringLiteral("ใบนับสต๊อก");
        const qreal titleHeight = QFontMetricsF(fonts.bold14).height();
        // The details line keeps to the right of the title; the count and the time stamp stay
        // whole, a long warehouse label gives way.
        const qreal detailsWidth = tableWidth - QFontMetricsF(fonts.bold14).horizontalAdvance(title) - titleGap;
        // The details width is what the table leaves beside the title and the gap.
        const QString details = detailsLine(warehouseLabel, int(rows.size()), stamp, fonts.regular9, detailsWidth);
        const qreal footerHeight = QFontMetricsF(fonts.regular8).height();
        // On every page the body runs from below the title down to above the footer.
        const qreal bodyTop = marginY + titleHeight + headerGap;
        const qreal bodyBottom = pageHeight - marginY - footerHeight - footerGap;

        // Page breaks: the column heads stand only at the top of the first page.
        std::vector<size_t> pageStarts{0};
        qreal y = bodyTop + headHeight;
        for (size_t r = 0; r < layouts.size(); ++r) {
            // A row that passes the bottom opens a new page, unless it is already the first row of
            // the current page. That way a row taller than a page still gets a page to itself and
            // no page stays empty. The first page starts below the head row, later ones at
            // bodyTop.
            if (y + layouts[r].height > bodyBottom && r != pageStarts.back()) {
                pageStarts.push_back(r);
                y = bodyTop;
            }
            y += layouts[r].height;
        }
        // With no rows there is still one page, holding the header, the head row and the footer.
        const int pageCount = int(pageStarts.size());

        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPen grid(gridColour);
        grid.setWidthF(gridWidth);

        // Draws one rectangle per column at the given top and height, so neighbouring rows share
        // their border lines.
        auto drawGridRow = [&](qreal top, qreal height) {
            painter.setPen(grid);
            painter.setBrush(Qt::NoBrush);
            qreal x = marginX;
            for (qreal w : widths) {
                painter.drawRect(QRectF(x, top, w, height));
                x += w;
            }
        };

        for (int page = 0; page < pageCount; ++page) {
            if (page > 0) {
                writer.newPage();
                text.newPage();
            }
            // Header: the title at the left, the details line at the right, bottoms aligned.
            painter.setFont(fonts.bold14);
            painter.setPen(Qt::black);
            const QRectF titleBox(marginX, marginY, tableWidth, titleHeight);
            text.drawLine(painter, titleBox, Qt::AlignLeft | Qt::AlignBottom, title);
            painter.setFont(fonts.regular9);
            painter.setPen(grey);
            const QRectF detailsBox(marginX + tableWidth - detailsWidth, marginY, detailsWidth, titleHeight);
            text.drawLine(painter, detailsBox, Qt::AlignRight | Qt::AlignBottom, details);
            // Footer.
            painter.setFont(fonts.regular8);
            const QRectF footerBox(marginX, pageHeight - marginY - footerHeight, tableWidth, footerHeight);
            text.drawLine(painter, footerBox, Qt::AlignRight | Qt::AlignBottom,
                          QStringLiteral("หน้า ") + QString::number(page + 1) + QStringLiteral(" / ")
                              + QString::number(pageCount));

            qreal top = bodyTop;
            // The head row is filled before its grid and texts are drawn, so they stand on top of
            // the fill.
            if (page == 0) {
                painter.fillRect(QRectF(marginX, top, tableWidth, headHeight), headFill);
                drawGridRow(top, headHeight);
                qreal x = marginX;
                for (size_t i = 0; i < columns.size(); ++i) {
                    drawParagraphs(painter, text, {heads[i]}, QRectF(x + 4, top + 5, widths[i] - 8, headHeight - 10),
                                   columns[i].headAlign);
                    x += widths[i];
                }
                top += headHeight;
            }
            // The rows of this page run up to the next page's first row, or to the end on the last
            // page.
            const size_t end = page + 1 < pageCount ? pageStarts[size_t(page) + 1] : layouts.size();
            for (size_t r = pageStarts[size_t(page)]; r < end; ++r) {
                const RowLayout &layout = layouts[r];
                drawGridRow(top, layout.height);
                qreal x = marginX;
                for (size_t i = 0; i < columns.size(); ++i) {
                    const QRectF cell(x, top, widths[i], layout.height);
                    if (columns[i].column == Column::picture) {
                        const QRectF box(cell.center().x() - pictureSide / 2, cell.center().y() - pictureSide / 2,
                                         pictureSide, pictureSide);
                        // Pictures are looked up by item code, and a row without a code by the
                        // empty text.
                        drawPicture(painter, pictures.value(rows[r].itemCode.value_or(QString())), box);
                    } else {
                        // The body alignment is chosen here, not from headAlign: unit centred,
                        // on-hand right, the rest left.
                        Qt::Alignment align = Qt::AlignLeft;
                        if (columns[i].column == Column::unit)
                            align = Qt::AlignHCenter;
                        else if (columns[i].column == Column::onHand)
                            align = Qt::AlignRight;
                        drawParagraphs(painter, text, layout.cells[i], cell.adjusted(cellMargin, cellMargin, -cellMargin, -cellMargin),
                                       align);
                    }
                    x += widths[i];
                }
                top += layout.height;
            }
        }
        // Ending the painter finishes the drawing before the writer goes out of scope.
        painter.end();
    }
    // The result is the bytes as PdfTextLayer returns them after processing the written PDF.
    return text.applyTo(bytes);
}

} // namespace quelmar
