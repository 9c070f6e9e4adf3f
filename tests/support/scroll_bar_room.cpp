/*
 * Lists what a flickable's visible scroll bar lies over. It finds the bar among the flickable's
 * direct children, clips the bar's scene rectangle to the view, then walks the content item's
 * visual tree against it. Texts are judged by the span their letters take rather than their whole
 * box, and cards by their whole rectangle. A text ends the walk below it.
 */
#include "scroll_bar_room.h"

#include <QQuickItem>

namespace quelmar {

namespace {

QRectF sceneRectOf(const QQuickItem *item, QRectF local)
{
    return item->mapRectToScene(local);
}

/** The part of @p item that is drawn: a text's letters, by its alignment; any other item whole. */
QRectF drawnPartOf(const QQuickItem *item)
{
    QRectF local(0, 0, item->width(), item->height());
    if (item->inherits("QQuickText")) {
        // Only contentWidth of a text is drawn, and min keeps an overflowing text inside its box;
        // e.g. width 200, contentWidth 80, right-aligned: the drawn part spans 120 to 200.
        const qreal letters = std::min(item->property("contentWidth").toReal(), item->width());
        const int align = item->property("effectiveHorizontalAlignment").toInt();
        if (align & Qt::AlignRight)
            local.setLeft(item->width() - letters);
        else if (align & Qt::AlignHCenter)
            local.setLeft((item->width() - letters) / 2);
        local.setWidth(letters);
    }
    return sceneRectOf(item, local);
}

bool isCard(const QQuickItem *item)
{
    return QByteArray(item->metaObject()->className()).startsWith("ShadowedCard");
}

void collect(const QQuickItem *item, const QRectF &bar, QStringList &covered)
{
    if (!item->isVisible() || item->opacity() == 0)
        return;
    const bool text = item->inherits("QQuickText") && !item->property("text").toString().isEmpty();
    if ((text || isCard(item)) && item->width() > 0 && item->height() > 0) {
        // Shrinking the part by half a pixel on each side keeps an item that merely touches the
        // bar's edge from counting.
        const QRectF part = drawnPartOf(item).adjusted(0.5, 0.5, -0.5, -0.5);
        if (part.intersects(bar))
            covered << (text ? item->property("text").toString() : QStringLiteral("card ") + item->objectName());
        if (text)
            return;
    }
    for (const QQuickItem *child : item->childItems())
        collect(child, bar, covered);
}

} // namespace

QStringList coveredByScrollBar(QQuickItem *flickable)
{
    QStringList covered;
    if (!flickable)
        return covered;
    QQuickItem *bar = nullptr;
    for (QQuickItem *child : flickable->childItems()) {
        // If several visible children are named scrollBar, the last one wins.
        if (child->objectName() == u"scrollBar" && child->isVisible())
            bar = child;
    }
    auto *content = flickable->property("contentItem").value<QQuickItem *>();
    if (!bar || !content)
        return covered;
    const QRectF view = sceneRectOf(flickable, QRectF(0, 0, flickable->width(), flickable->height()));
    const QRectF track = sceneRectOf(bar, QRectF(0, 0, bar->width(), bar->height())).intersected(view);
    collect(content, track, covered);
    return covered;
}

} // namespace quelmar
