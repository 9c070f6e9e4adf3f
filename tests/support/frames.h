#pragma once

class QQuickItem;
class QQuickWindow;

namespace quelmar {

/**
 * Waits for @p window to draw a frame from now on: items then stand where they are drawn, laid
 * out (a layout or a list places its items, and makes a list's delegates, only before a frame).
 * A test clicks into a view, or reads its geometry, only then. False when no frame came within
 * five seconds.
 */
bool drawn(QQuickWindow &window);

/**
 * Waits until @p flickable (a Flickable, ListView, ...) rests: not dragged, not moving, not pulled
 * past its bounds. After a pull or a flick, items stand where a tap finds them only then. False
 * (with a test failure) when it still moves after five seconds.
 */
bool atRest(QQuickItem *flickable);

} // namespace quelmar
