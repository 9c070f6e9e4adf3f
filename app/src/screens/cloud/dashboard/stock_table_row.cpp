#include "stock_table_row.h"

#include "theme/app_tokens.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {

/** A font with what a line of it needs: drawn at its top-left corner, as a Text item does. */
struct TextStyle {
    QFont font;
    QFontMetricsF metrics;

    explicit TextStyle(QFont f)
        : font(std::move(f))
        , metrics(font)
    {
    }
    static TextStyle prompt(int pixelSize, int weight)
    {
        return TextStyle(AppTokens::font(AppTokens::TextStyle{pixelSize, weight, AppTokens::ink}));
    }

    double lineHeight() const { return std::ceil(metrics.ascent() + metrics.descent()); }
    double width(const QString &text) const { return metrics.horizontalAdvance(text); }

    /** The text from (x, y), cut with an ellipsis where it is wider than @p room. */
    void draw(QPainter *painter, double x, double y, const QString &text, QColor colour, double room = -1) const
    {
        painter->setFont(font);
        painter->setPen(colour);
        const QString shown = room >= 0 && metrics.horizontalAdvance(text) > room ? metrics.elidedText(text, Qt::ElideRight, room) : text;
        painter->drawText(QPointF(x, y + metrics.ascent()), shown);
    }
};

const TextStyle &body()
{
    static const TextStyle style = TextStyle::prompt(14, 500);
    return style;
}
const TextStyle &caption()
{
    static const TextStyle style = TextStyle::prompt(12, 500);
    return style;
}
const TextStyle &figure()
{
    static const TextStyle style = TextStyle::prompt(14, 700);
    return style;
}
const TextStyle &small()
{
    static const TextStyle style = TextStyle::prompt(11, 600);
    return style;
}

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

void fillPill(QPainter *painter, const QRectF &box, const QBrush &brush)
{
    const double radius = box.height() / 2;
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawRoundedRect(box, radius, radius);
}

// Rows and their parts as the table lays them out.
constexpr double inset = 8;
constexpr double top = 10;
constexpr double barHeight = 7;
constexpr double dot = 7;

/** The height of the level line: the bar beside the text of how far the item is past its limit. */
double levelHeight()
{
    return std::max(barHeight, small().lineHeight());
}

double levelTop()
{
    return top + body().lineHeight() + 2 + caption().lineHeight() + 2 + 4;
}

} // namespace

StockTableRow::StockTableRow(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAcceptHoverEvents(true);
    // Rows lie on the table's white card.
    setFillColor(Qt::white);
    setOpaquePainting(true);
    setImplicitHeight(std::max(levelTop() + levelHeight() - top, figure().lineHeight()) + 2 * top);
}

void StockTableRow::hoverEnterEvent(QHoverEvent *event)
{
    setHovered(true);
    QQuickPaintedItem::hoverEnterEvent(event);
}

void StockTableRow::hoverLeaveEvent(QHoverEvent *event)
{
    setHovered(false);
    QQuickPaintedItem::hoverLeaveEvent(event);
}

void StockTableRow::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    update();
    Q_EMIT hoveredChanged();
}

void StockTableRow::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const double unit = (width() - 2 * inset) / 13;
    const double nameWidth = std::max(0.0, unit * 5 - 12);

    if (m_hovered) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor::fromRgba(AppTokens::page));
        painter->drawRoundedRect(QRectF(0, 0, width(), height()), 10, 10);
    }

    // Name, code and the level line.
    body().draw(painter, inset, top, m_tableName, QColor::fromRgba(AppTokens::ink), nameWidth);
    const double codeTop = top + body().lineHeight() + 2;
    caption().draw(painter, inset, codeTop, m_code, QColor::fromRgba(AppTokens::muted), nameWidth);
    const double level = levelTop();
    const double deltaX = std::max(0.0, std::round(nameWidth - small().width(m_deltaText)));
    small().draw(painter, inset + deltaX, level + std::round((levelHeight() - small().lineHeight()) / 2), m_deltaText, m_barColor);
    const QRectF track(inset, level + std::round((levelHeight() - barHeight) / 2), std::max(0.0, deltaX - 8), barHeight);
    fillPill(painter, track, withAlpha(m_barColor, 0.12));
    const double fraction = std::clamp(m_severity, 0.0, 1.0);
    if (fraction > 0) {
        const QRectF filled(track.topLeft(), QSizeF(track.width() * fraction, barHeight));
        QLinearGradient shade(filled.topLeft(), filled.topRight());
        shade.setColorAt(0, withAlpha(m_barColor, 0.65));
        shade.setColorAt(1, m_barColor);
        fillPill(painter, filled, shade);
    }

    // The group's pill, as wide as its text and never wider than its three columns.
    if (!m_group.isEmpty()) {
        const double chipHeight = caption().lineHeight() + 8;
        const double chipWidth = std::max(0.0, std::min(caption().width(m_group) + 20, unit * 3 - 8));
        const QRectF chip(inset + unit * 5, top, chipWidth, chipHeight);
        const double radius = chipHeight / 2;
        painter->setPen(QPen(QColor::fromRgba(AppTokens::border), 1));
        painter->setBrush(QColor::fromRgba(AppTokens::page));
        painter->drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
        const double textWidth = std::min(caption().width(m_group), chipWidth - 20);
        caption().draw(painter, chip.x() + std::round((chipWidth - textWidth) / 2), top + 4, m_group,
                       QColor::fromRgba(AppTokens::muted), std::max(0.0, textWidth));
    }

    // The quantity, right-aligned in its two columns.
    const double quantityRight = inset + unit * 10;
    figure().draw(painter, quantityRight - figure().width(m_quantityText), top, m_quantityText,
                  QColor::fromRgba(AppTokens::ink));

    // The badge at the row's right edge: a dot and the limit's text on the status colour at 10 %.
    const double badgeTextWidth = small().width(m_thresholdText);
    const double contentHeight = std::max(dot, small().lineHeight());
    const QRectF badge(inset + unit * 13 - (dot + 6 + badgeTextWidth + 16), top, dot + 6 + badgeTextWidth + 16, contentHeight + 8);
    fillPill(painter, badge, withAlpha(m_statusColor, 0.10));
    const double contentLeft = badge.x() + 8;
    const double contentTop = badge.y() + 4;
    painter->setBrush(m_statusColor);
    painter->drawEllipse(QRectF(contentLeft, contentTop + std::round((contentHeight - dot) / 2), dot, dot));
    small().draw(painter, contentLeft + dot + 6, contentTop + std::round((contentHeight - small().lineHeight()) / 2),
                 m_thresholdText, m_statusColor);
}

} // namespace quelmar
