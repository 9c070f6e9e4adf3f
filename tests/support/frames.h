#pragma once

#include <span>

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

/**
 * A burst of size changes: @p window resized fifty times, through @p widths in turn and 1000,
 * 960 and 920 pixels high in turn. With @p framePerSize a frame is drawn at each size, as while
 * the window's edge is dragged; without, the sizes come in one pass of events, as a snap or a
 * maximise sends them. False when a frame did not come.
 */
bool resizedInBurst(QQuickWindow &window, std::span<const int> widths, bool framePerSize);

} // namespace quelmar
