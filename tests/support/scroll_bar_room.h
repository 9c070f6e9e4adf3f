#pragma once

#include <QStringList>

class QQuickItem;

namespace quelmar {

/**
 * What the shown scroll bar of the list or scrolling page @p flickable lies over: each visible
 * text whose drawn letters, and each card whose face, reach under the bar within the view, as
 * "text" or "card <objectName>". Empty when the bar is hidden or covers nothing. Read it after a
 * drawn frame, so the rows are placed.
 */
QStringList coveredByScrollBar(QQuickItem *flickable);

} // namespace quelmar
