#pragma once

// Where the items of a page lie, for the layout checks of the cloud pages.
#include <QQuickItem>

namespace quelmar {

/** The item named @p objectName under @p root that is visible and whose centre lies inside @p area. */
inline QQuickItem *shownIn(QQuickItem *root, const QString &objectName, const QQuickItem *area)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == objectName) {
        const QPointF centre = area->mapFromItem(root, QPointF(root->width() / 2, root->height() / 2));
        if (root->width() > 0 && root->height() > 0 && area->contains(centre))
            return root;
    }
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = shownIn(child, objectName, area))
            return found;
    }
    return nullptr;
}

/** Whether @p item, as laid out, lies within the width of @p box. */
inline bool withinWidthOf(const QQuickItem *item, const QQuickItem *box)
{
    const QRectF drawn = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF room = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
    return drawn.left() >= room.left() - 0.5 && drawn.right() <= room.right() + 0.5;
}

/** The left and the right edge of @p item in the window (-1 without an item). */
inline qreal leftOf(const QQuickItem *item)
{
    return item ? item->mapToScene(QPointF(0, 0)).x() : -1;
}
inline qreal rightOf(const QQuickItem *item)
{
    return item ? item->mapToScene(QPointF(item->width(), 0)).x() : -1;
}

} // namespace quelmar
