#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

class QQuickWindow;

namespace quelmar {

/**
 * @brief Removes the keyboard focus from a text field when the user taps anywhere outside it.
 *
 * Watches the window's pointer events without taking them, so the tap still reaches
 * whatever control lies under it.
 */
class FocusClearer : public QObject
{
    Q_OBJECT

public:
    explicit FocusClearer(QQuickWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QQuickWindow> m_window;
    QPointF m_pressPos;
    bool m_pressed = false;
};

} // namespace quelmar
