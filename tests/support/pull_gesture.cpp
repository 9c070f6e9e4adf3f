/*
 * Simulates pull-to-refresh with QTest mouse events. indicatorOf finds the pullIndicator sibling
 * whose flickable property is this list. pullToRefresh then presses near the list's top and moves
 * down in 10-pixel steps until verticalOvershoot passes the indicator's threshold.
 */
#include "pull_gesture.h"

#include "user_input.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace quelmar {

namespace {

/** The pull-to-refresh indicator that serves @p flickable: it sits beside it. */
QQuickItem *indicatorOf(QQuickItem *flickable)
{
    // A list without a parent has no siblings to search.
    if (!flickable || !flickable->parentItem())
        return nullptr;
    const auto siblings = flickable->parentItem()->childItems();
    for (QQuickItem *item : siblings) {
        if (item->objectName() == u"pullIndicator" && item->property("flickable").value<QQuickItem *>() == flickable)
            return item;
    }
    return nullptr;
}

} // namespace

bool pullToRefresh(QQuickWindow &window, QQuickItem *flickable)
{
    QQuickItem *indicator = indicatorOf(flickable);
    if (!indicator) {
        QTest::qFail("no pull-to-refresh on this list", __FILE__, __LINE__);
        return false;
    }
    // Sixteen pixels beyond the threshold: with a threshold of 80, the overshoot must drop below
    // -96.
    const double past = indicator->property("threshold").toReal() + 16;
    // The finger goes down near the top of the list as it is drawn.
    if (!drawnCentreOf(window, flickable))
        return false;
    // The press lands at the list's horizontal centre, 40 pixels below its top, in window
    // coordinates.
    QPoint at = flickable->mapToScene(QPointF(flickable->width() / 2, 40)).toPoint();
    QTest::mousePress(&window, Qt::LeftButton, {}, at);
    bool pulled = false;
    // Steps stop before the point leaves the window. Each move waits 16 ms, and the overshoot is
    // read after every move because it can fall back mid-pull.
    while (!pulled && at.y() + 10 < window.height()) {
        at += QPoint(0, 10);
        QTest::mouseMove(&window, at, 16);
        pulled = flickable->property("verticalOvershoot").toReal() < -past;
    }
    // The release happens even when the pull failed, so no button is left held.
    QTest::mouseRelease(&window, Qt::LeftButton, {}, at, 16);
    if (!pulled)
        QTest::qFail("the list was never pulled past its refresh threshold", __FILE__, __LINE__);
    return pulled;
}

} // namespace quelmar
