#pragma once

class QQuickItem;
class QQuickWindow;

namespace quelmar {

/**
 * Pulls @p flickable down from near its top as a finger would, where a drawn frame shows it, in
 * steps, until it is pulled clearly past the refresh threshold of its pull-to-refresh indicator,
 * then lets go. A long list may re-estimate its height while it is pulled (cards made ahead in
 * idle time) and drop back to its top; the pull goes on until it is really past, so the gesture
 * does not depend on when that happens. False (with a test failure) without an indicator or a
 * drawn list, or when the window's edge came first.
 */
bool pullToRefresh(QQuickWindow &window, QQuickItem *flickable);

} // namespace quelmar
