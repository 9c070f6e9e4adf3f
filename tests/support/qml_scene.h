#pragma once

#include <QQuickItem>
#include <QQuickView>

namespace quelmar {

class AppContext;

/**
 * @brief A view whose root is made from QML text, offscreen on a run's context: a widget
 * with sample content, as a page would use it.
 */
class QmlScene
{
public:
    explicit QmlScene(AppContext &context, QSize size = {420, 800});
    ~QmlScene();

    /**
     * Creates the root from the text and shows it; returns once the window is exposed and has
     * drawn its first frame (the view laid out). Null on error (see errors()).
     */
    QQuickItem *load(const QByteArray &qml);
    QQuickView &view() { return m_view; }
    QQuickItem *root() const { return qobject_cast<QQuickItem *>(m_view.rootObject()); }
    QStringList errors() const { return m_errors; }
    /**
     * TestApp::settle: only for a check that something does NOT happen. What should happen is
     * waited for (QTRY_*, a signal spy, drawn(), transitionsEnded()).
     */
    void settle(int ms = 50);
    QImage grab() { return m_view.grabWindow(); }

    template<class T = QQuickItem>
    T *find(const QString &objectName) const
    {
        return m_view.rootObject() ? m_view.rootObject()->findChild<T *>(objectName) : nullptr;
    }

private:
    QQuickView m_view;
    QStringList m_errors;
};

} // namespace quelmar
