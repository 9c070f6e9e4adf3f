/*
 * Painting helpers shared by the table row and the list card. TextStyle pairs a font with its
 * metrics and draws a line from its top-left corner, cut to a width when given one. The four
 * styles are built once, on first use. The level line and the badge each have a size function and
 * a draw function that use the same constants, so a caller can lay out a part before drawing it.
 */
#include "stock_limit_painting.h"

#include "theme/app_tokens.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace quelmar::stockpaint {

namespace {

// The bar's height and the badge dot's diameter, in logical pixels.
constexpr double barHeight = 7;
constexpr double dot = 7;

TextStyle prompt(int pixelSize, int weight)
{
    // The colour passed here is not used for drawing: draw() sets each text's pen itself.
    return TextStyle(AppTokens::font(AppTokens::TextStyle{pixelSize, weight, AppTokens::ink}));
}

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

void fillPill(QPainter *painter, const QRectF &box, const QBrush &brush)
{
    // Half the shorter side gives fully round ends: a 50 × 7 box gets radius 3.5.
    const double radius = std::min(box.width(), box.height()) / 2;
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawRoundedRect(box, radius, radius);
}

} // namespace

TextStyle::TextStyle(QFont f)
    : font(std::move(f))
    , metrics(font)
{
}

double TextStyle::lineHeight() const
{
    // Leading is left out, and the height is rounded up so lines stacked from it stay on whole
    // pixels.
    return std::ceil(metrics.ascent() + metrics.descent());
}

void TextStyle::draw(QPainter *painter, QPointF at, const QString &text, QColor colour, double room) const
{
    painter->setFont(font);
    painter->setPen(colour);
    // A negative room means no cut; a text that fits is drawn unchanged.
    const bool cut = room >= 0 && metrics.horizontalAdvance(text) > room;
    // drawText takes a baseline, so the ascent is added to the top.
    painter->drawText(QPointF(at.x(), at.y() + metrics.ascent()), cut ? metrics.elidedText(text, Qt::ElideRight, room) : text);
}

const TextStyle &nameStyle()
{
    static const TextStyle style = prompt(AppTokens::body.pixelSize, AppTokens::body.weight);
    return style;
}

const TextStyle &captionStyle()
{
    static const TextStyle style = prompt(AppTokens::caption.pixelSize, AppTokens::caption.weight);
    return style;
}

const TextStyle &figureStyle()
{
    static const TextStyle style = prompt(AppTokens::body.pixelSize, 700);
    return style;
}

const TextStyle &smallStyle()
{
    static const TextStyle style = prompt(11, 600);
    return style;
}

double levelHeight()
{
    // The taller of the bar and the delta's text.
    return std::max(barHeight, smallStyle().lineHeight());
}

void drawLevel(QPainter *painter, QPointF topLeft, double width, double severity, QColor barColour, const QString &deltaText)
{
    // The delta text is right-aligned on a whole pixel. It starts at 0 when it is wider than the
    // line.
    const double deltaX = std::max(0.0, std::round(width - smallStyle().width(deltaText)));
    smallStyle().draw(painter, topLeft + QPointF(deltaX, std::round((levelHeight() - smallStyle().lineHeight()) / 2)), deltaText,
                     barColour);
    // The track ends 8 px before the delta. With width 200 and a delta 30 wide, deltaX is 170 and
    // the track is 162.
    const QRectF track(topLeft.x(), topLeft.y() + std::round((levelHeight() - barHeight) / 2), std::max(0.0, deltaX - 8), barHeight);
    fillPill(painter, track, withAlpha(barColour, 0.12));
    // Values outside 0 to 1 are clamped, and no fill is drawn at 0 or on a zero-width track.
    const double fraction = std::clamp(severity, 0.0, 1.0);
    if (fraction <= 0 || track.width() <= 0)
        return;
    // The fill keeps the track's height; at severity 0.5 it is 81 of 162.
    const QRectF filled(track.topLeft(), QSizeF(track.width() * fraction, barHeight));
    QLinearGradient shade(filled.topLeft(), filled.topRight());
    // Shaded from 65 % of the colour at the left to full at the right.
    shade.setColorAt(0, withAlpha(barColour, 0.65));
    shade.setColorAt(1, barColour);
    fillPill(painter, filled, shade);
}

QSizeF badgeSize(const QString &text)
{
    // 8 px padding, the dot, a 6 px gap, the text, and 8 px padding (8 + 8 = 16). The height is 4
    // px above and below the taller of the dot and a text line.
    return {dot + 6 + smallStyle().width(text) + 16, std::max(dot, smallStyle().lineHeight()) + 8};
}

void drawBadge(QPainter *painter, QPointF topLeft, QColor statusColour, const QString &text)
{
    const QRectF badge(topLeft, badgeSize(text));
    fillPill(painter, badge, withAlpha(statusColour, 0.10));
    const double contentHeight = badge.height() - 8;
    // The same 8 and 4 px padding badgeSize() counts.
    const QPointF content = topLeft + QPointF(8, 4);
    painter->setBrush(statusColour);
    // fillPill left the pen off, so the dot has no outline.
    painter->drawEllipse(QRectF(content.x(), content.y() + std::round((contentHeight - dot) / 2), dot, dot));
    smallStyle().draw(painter, content + QPointF(dot + 6, std::round((contentHeight - smallStyle().lineHeight()) / 2)), text,
                     statusColour);
}

} // namespace quelmar::stockpaint
