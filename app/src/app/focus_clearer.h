#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

namespace quelmar {

/**
 * @brief Removes the keyboard focus from a text field when the user taps anywhere outside it.
 *
 * Watches the window's pointer events without taking them, so the tap still reaches
 * whatever control lies under it. It remembers the field a tap took the focus from until
 * anything else takes the focus, so a dialog that tap opened gives the focus back there.
 */
class FocusClearer : public QObject
{
    Q_OBJECT

public:
    explicit FocusClearer(QQuickWindow *window);

    /** The window's clearer, if it has one. */
    static FocusClearer *of(QQuickWindow *window);
    /** The field the last tap took the focus from, while nothing has taken the focus since. */
    QQuickItem *fieldLeftByTap() const { return m_leftByTap; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_leftByTap;
    QPointF m_pressPos;
    bool m_pressed = false;
};

} // namespace quelmar
