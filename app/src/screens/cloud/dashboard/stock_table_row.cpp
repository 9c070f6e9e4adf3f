/*
 * Paints one row of the wide stock table. The inner width is split into thirteen equal columns.
 * Name, code and level line take the first five, less a 12 px gap; the group's pill starts at
 * column five; the quantity ends at column ten and the badge at thirteen. Hovering sets a flag
 * that repaints the whole picture with a shaded background.
 */
#include "stock_table_row.h"

#include "stock_limit_painting.h"
#include "theme/app_tokens.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quelmar {

using namespace stockpaint;

namespace {

constexpr double inset = 8;
// Inner padding at the left and right, and at the top and bottom.
constexpr double top = 10;

double levelTop()
{
    // Name line, 2 px, caption line, then 2 + 4 px before the level line.
    return top + nameStyle().lineHeight() + 2 + captionStyle().lineHeight() + 2 + 4;
}

} // namespace

StockTableRow::StockTableRow(QQuickItem *parent)
    : StockLimitItem(parent)
{
    setAcceptHoverEvents(true);
    // Content height is the taller of the left column and the quantity line, with padding above
    // and below.
    setImplicitHeight(std::max(levelTop() + levelHeight() - top, figureStyle().lineHeight()) + 2 * top);
}

void StockTableRow::hoverEnterEvent(QHoverEvent *event)
{
    setHovered(true);
    StockLimitItem::hoverEnterEvent(event);
}

void StockTableRow::hoverLeaveEvent(QHoverEvent *event)
{
    setHovered(false);
    StockLimitItem::hoverLeaveEvent(event);
}

void StockTableRow::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    // The hover shade is part of the picture, so it has to be painted again.
    repaint();
    Q_EMIT hoveredChanged();
}

void StockTableRow::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // With width 658, each column is (658 - 16) / 13 ≈ 49.4 px.
    const double unit = (width() - 2 * inset) / 13;
    // A 12 px gap keeps the name column off the pill; it is 0 when the row is too narrow.
    const double nameWidth = std::max(0.0, unit * 5 - 12);

    // Unhovered rows keep the white the base class paints on.
    if (m_hovered) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor::fromRgba(AppTokens::page));
        painter->drawRoundedRect(QRectF(0, 0, width(), height()), 10, 10);
    }

    // Name, code and the level line.
    nameStyle().draw(painter, {inset, top}, m_tableName, QColor::fromRgba(AppTokens::ink), nameWidth);
    const double codeTop = top + nameStyle().lineHeight() + 2;
    captionStyle().draw(painter, {inset, codeTop}, code(), QColor::fromRgba(AppTokens::muted), nameWidth);
    drawLevel(painter, {inset, levelTop()}, nameWidth, severity(), barColor(), deltaText());

    // The group's pill, as wide as its text and never wider than its three columns.
    if (!m_group.isEmpty()) {
        const TextStyle &text = captionStyle();
        const double chipHeight = text.lineHeight() + 8;
        // Text plus 10 px on each side, capped at three columns less 8 px.
        const double chipWidth = std::max(0.0, std::min(text.width(m_group) + 20, unit * 3 - 8));
        const QRectF chip(inset + unit * 5, top, chipWidth, chipHeight);
        const double radius = chipHeight / 2;
        painter->setPen(QPen(QColor::fromRgba(AppTokens::border), 1));
        painter->setBrush(QColor::fromRgba(AppTokens::page));
        // Inset half a pixel so the 1 px border falls on whole pixels.
        painter->drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
        // The text is cut to the pill's inside and centred in it.
        const double textWidth = std::max(0.0, std::min(text.width(m_group), chipWidth - 20));
        text.draw(painter, {chip.x() + std::round((chipWidth - textWidth) / 2), top + 4}, m_group, QColor::fromRgba(AppTokens::muted),
                  textWidth);
    }

    // The quantity, right-aligned in its two columns, and the badge at the row's right edge.
    figureStyle().draw(painter, {inset + unit * 10 - figureStyle().width(quantityText()), top}, quantityText(),
                       QColor::fromRgba(AppTokens::ink));
    // The row's badge shows the limit text, right-aligned to the last column.
    drawBadge(painter, {inset + unit * 13 - badgeSize(thresholdText()).width(), top}, statusColor(), thresholdText());
}

} // namespace quelmar
