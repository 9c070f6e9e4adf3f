#pragma once

#include "test_app.h"

namespace quelmar {

/**
 * @brief A view whose root is made from QML text, offscreen on a run's context: a widget
 * with sample content, as a page would use it.
 */
class QmlScene : public QmlHost
{
public:
    using QmlHost::QmlHost;

    /**
     * Creates the root from the text and shows it; returns once the window is exposed and has
     * drawn its first frame (the view laid out). Null on error (see errors()).
     */
    QQuickItem *load(const QByteArray &qml);
    QQuickItem *root() const { return qobject_cast<QQuickItem *>(m_view.rootObject()); }
};

} // namespace quelmar
