#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace quelmar::stockpaint {

/** A font and its metrics; a line of it is drawn from its top-left corner, as a Text item is. */
struct TextStyle {
    QFont font;
    QFontMetricsF metrics;

    explicit TextStyle(QFont font);

    double lineHeight() const;
    double width(const QString &text) const { return metrics.horizontalAdvance(text); }
    /** The text from (x, y), cut with an ellipsis where it is wider than @p room (unless negative). */
    void draw(QPainter *painter, QPointF at, const QString &text, QColor colour, double room = -1) const;
};

/** The item's name: body. */
const TextStyle &nameStyle();
/** The item's code and the limit beside it: caption. */
const TextStyle &captionStyle();
/** The quantity: body in bold. */
const TextStyle &figureStyle();
/** The badge's text and how far past the limit: 11 px, semibold. */
const TextStyle &smallStyle();

/** The level line: the severity bar taking the free width, then how far the item is past its limit. */
double levelHeight();
void drawLevel(QPainter *painter, QPointF topLeft, double width, double severity, QColor barColour, const QString &deltaText);

/** A status as a pill in its colour at 10 %: a dot and the text. */
QSizeF badgeSize(const QString &text);
void drawBadge(QPainter *painter, QPointF topLeft, QColor statusColour, const QString &text);

} // namespace quelmar::stockpaint
