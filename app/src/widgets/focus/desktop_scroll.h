#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;
class QKeyEvent;
class QWheelEvent;

namespace quelmar {

/**
 * @brief A desktop's ways of scrolling for one Flickable (a ListView too).
 *
 * A wheel notch moves the content by the desktop's wheel lines of body text instead of
 * flicking it; Home, End, Page Up and Page Down scroll while the keyboard focus is inside the
 * flickable, or while the pointer is over it and the focus is in no text field and under no
 * popup. A control that Tab moves the focus to inside the flickable is scrolled into view. In a list
 * whose rows are taken by the keyboard (`keyRows`) the keys move the current row with the view.
 *
 * End holds the view at its end for the frames that follow: rows made for the end take their
 * height only as the window lays them out, so after each frame's layout the view goes to the end
 * they make, until it stays, and the last row shows whole above the bottom margin. The wheel, a
 * key, a press or a drag lets go. Ctrl+Home and Ctrl+End are Home and End outside a text field.
 *
 * In a list whose rows hold stops of their own (a cart line's buttons), Tab and Backtab go through
 * the header, the rows in their order and the footer, as they read, making the rows they reach:
 * the list makes its rows lazily and in any order, so the window's own focus chain would not.
 */
class DesktopScroll : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)

public:
    explicit DesktopScroll(QObject *parent = nullptr);

    QQuickItem *flickable() const { return m_flickable; }
    void setFlickable(QQuickItem *flickable);

    /** The height of one line of body text: a wheel notch scrolls the desktop's lines of it. */
    static qreal lineHeight();
    /** The distance one wheel notch scrolls. */
    static qreal notchDistance();

Q_SIGNALS:
    void flickableChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void followEnd();
    void letGoOfTheEnd();

private:
    void watchWindow(QQuickWindow *window);
    bool wheel(QWheelEvent *event);
    bool key(QKeyEvent *event);
    bool tabThroughRows(const QKeyEvent *event);
    QQuickItem *stopNextTo(QQuickItem *focus, bool forward);
    QQuickItem *stopFromSegment(int segment, bool forward);
    QQuickItem *outsideAfter(QQuickItem *from, bool forward) const;
    QQuickItem *segmentItem(int segment);
    int segmentOf(QQuickItem *item) const;
    bool keysAreOurs() const;
    void reveal(QQuickItem *item);
    void scrollTo(qreal contentY);
    qreal minY() const;
    qreal maxY() const;
    qreal contentY() const;
    bool isList() const;
    void setCurrentRowAt(qreal contentY);
    void holdAtEnd();

    QPointer<QQuickItem> m_flickable;
    QPointer<QQuickWindow> m_window;
    bool m_pointerOver = false;
    // A Tab or Backtab is being delivered: the focus it moves is scrolled to.
    bool m_tabbing = false;
    // Frames the view has followed its end since End.
    int m_endFrames = 0;
};

} // namespace quelmar
