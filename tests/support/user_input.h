#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

#include <optional>

class QQuickItem;
class QQuickWindow;

namespace quelmar {

// Clicks and keys as a user gives them: only on what the window has drawn. Each waits for a frame
// drawn from now on (drawn() in frames.h) before it reads a position or sends an event, so an item
// that just appeared has been laid out (a layout places its children, a list its delegates, only
// before a frame) and a field that just took the focus has it. Each gives false, with a test
// failure that says why, when there is nothing drawn to press: call them inside QVERIFY.

/**
 * The centre of @p item, in window coordinates, as the next frame of @p window draws it. Nothing
 * (with a test failure naming the item) when no frame came, or when the item is missing, hidden,
 * without size or outside the window. For presses a test makes itself (a drag, a long press).
 */
std::optional<QPoint> drawnCentreOf(QQuickWindow &window, const QQuickItem *item);

/** Clicks the centre of @p item where it is drawn. */
bool click(QQuickWindow &window, const QQuickItem *item, Qt::KeyboardModifiers modifiers = {});

/** Clicks at @p at (window coordinates) once a frame is drawn: a tap outside a popup, on a margin;
 *  with @p button, the mouse's back button on a page. */
bool clickAt(QQuickWindow &window, QPoint at, Qt::MouseButton button = Qt::LeftButton);

/** Types @p text (Latin-1 keys) into the item that has the focus, once a frame is drawn. */
bool typeKeys(QQuickWindow &window, const QString &text);

/**
 * A keyboard-wedge scanner on the real clock: once a frame is drawn, the keys of @p code and Enter
 * right after each other, stamped 2 ms apart from the first key's time, as the window system
 * stamps a scanner's keys however late a busy machine delivers them.
 */
bool scanKeys(QQuickWindow &window, const QString &code);

/** Moves the pointer, without a button, onto the centre of @p item where it is drawn. */
bool hover(QQuickWindow &window, const QQuickItem *item);

/**
 * Turns a mouse wheel under the pointer at the centre of @p item by @p notches (positive: away
 * from the user, which scrolls up), one event a notch as a wheel without fine steps sends them.
 */
bool turnWheel(QQuickWindow &window, const QQuickItem *item, int notches);

/** Presses and releases @p key once a frame is drawn. */
bool pressKey(QQuickWindow &window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

/** True when @p item, or an item inside it, holds the window's keyboard focus. */
bool holdsFocus(const QQuickItem *item, const QQuickWindow &window);

/** Presses Tab until @p item holds the focus, as a user does: false when @p presses miss it. */
bool tabTo(QQuickWindow &window, const QQuickItem *item, int presses = 60);

} // namespace quelmar
