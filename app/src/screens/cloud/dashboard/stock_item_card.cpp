/*
 * Lays out and paints one card of the narrow stock list. parts() works out every part's box from
 * the card's width and the shared text styles, and paint() fills the card and draws each text, the
 * badge and the level line at those boxes. All heights come from font metrics and fixed gaps,
 * never from the texts. So the implicit height set by the constructor does not change with
 * content, and it matches the offsets parts() uses.
 */
#include "stock_item_card.h"

#include "stock_limit_painting.h"
#include "theme/app_tokens.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quelmar {

using namespace stockpaint;

namespace {

// The same margin on all four sides of the card.
constexpr double padding = 12;

/** The top line's height: the name over the code on the left, the quantity over the badge on the right. */
double leftHeight()
{
    // Name line, a 2 px gap, then the caption line; parts() places the code with the same 2.
    return nameStyle().lineHeight() + 2 + captionStyle().lineHeight();
}
double rightHeight()
{
    // The quantity, 4 px, then the badge, whose height does not depend on its text, so an empty
    // string gives the real height.
    return figureStyle().lineHeight() + 4 + badgeSize(QString()).height();
}
double topHeight()
{
    // The taller block sets the top line; the other is centred in it.
    return std::max(leftHeight(), rightHeight());
}

} // namespace

StockItemCard::StockItemCard(QQuickItem *parent)
    : StockLimitItem(parent)
{
    // The margins, the top line, an 8 px gap and the level line; parts() puts the level box at the
    // same offset.
    setImplicitHeight(topHeight() + 8 + levelHeight() + 2 * padding);
}

StockItemCard::Parts StockItemCard::parts() const
{
    // No lower bound here: a card narrower than both margins gives a negative inner width.
    const double innerWidth = width() - 2 * padding;
    const QSizeF badge = badgeSize(m_statusWord);
    const double quantityWidth = figureStyle().width(quantityText());
    // The left block gets what is left after a 10 px gap and the wider of the quantity and the
    // badge. With width 300, a quantity of 40 and a badge of 70, that is 276 - 10 - 70 = 196. It
    // is 0 when nothing is left.
    const double leftWidth = std::max(0.0, innerWidth - 10 - std::max(quantityWidth, badge.width()));
    // Each block is centred in the top line's height.
    const double leftTop = padding + std::round((topHeight() - leftHeight()) / 2);
    // Centring offsets are rounded to whole pixels so text does not land between them. A top line
    // of 40 and a right block of 37 give round(1.5) = 2.
    const double rightTop = padding + std::round((topHeight() - rightHeight()) / 2);

    Parts parts;
    parts.name = QRectF(padding, leftTop, leftWidth, nameStyle().lineHeight());
    // The code gives way to the limit beside it.
    const double thresholdWidth = captionStyle().width(thresholdLine());
    const double codeTop = leftTop + nameStyle().lineHeight() + 2;
    // The code keeps its natural width unless the limit would not fit. With a left width of 196
    // and a limit of 60, a 150-wide code is cut to 136.
    const double codeWidth = std::max(0.0, std::min(captionStyle().width(code()), leftWidth - thresholdWidth));
    parts.code = QRectF(padding, codeTop, codeWidth, captionStyle().lineHeight());
    // The limit starts where the code's box ends, so it follows a short code closely. Its leading
    // spaces are the gap between them.
    parts.threshold = QRectF(padding + codeWidth, codeTop, thresholdWidth, captionStyle().lineHeight());
    parts.quantity = QRectF(padding + innerWidth - quantityWidth, rightTop, quantityWidth, figureStyle().lineHeight());
    // The badge is right-aligned with the quantity, 4 px below it, as rightHeight() counts.
    parts.badge = QRectF(QPointF(padding + innerWidth - badge.width(), parts.quantity.bottom() + 4), badge);
    parts.level = QRectF(padding, padding + topHeight() + 8, innerWidth, levelHeight());
    return parts;
}

void StockItemCard::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgba(AppTokens::page));
    // The card colour covers the white the base class paints on; the white shows only in the
    // rounded corners.
    painter->drawRoundedRect(QRectF(0, 0, width(), height()), 12, 12);

    const Parts at = parts();
    const QColor ink = QColor::fromRgba(AppTokens::ink);
    const QColor muted = QColor::fromRgba(AppTokens::muted);
    // Only the name and the code get a room width, so only they are cut with an ellipsis.
    nameStyle().draw(painter, at.name.topLeft(), m_cardName, ink, at.name.width());
    captionStyle().draw(painter, at.code.topLeft(), code(), muted, at.code.width());
    captionStyle().draw(painter, at.threshold.topLeft(), thresholdLine(), muted);
    figureStyle().draw(painter, at.quantity.topLeft(), quantityText(), ink);
    drawBadge(painter, at.badge.topLeft(), statusColor(), m_statusWord);
    drawLevel(painter, at.level.topLeft(), at.level.width(), severity(), barColor(), deltaText());
}

} // namespace quelmar
