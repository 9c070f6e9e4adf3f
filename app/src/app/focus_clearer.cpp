/*
 * Clears a text field's focus on a tap outside it, using an event filter on the window that never
 * consumes the events. A press records its scene position, and the matching release counts as a
 * tap if it moved no more than 16 pixels. The field a tap unfocused is kept until anything other
 * than the window's content item takes the active focus.
 */
#include "focus_clearer.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace quelmar {

namespace {

bool isTextField(const QQuickItem *item)
{
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

} // namespace

FocusClearer::FocusClearer(QQuickWindow *window)
    : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    // Focus that falls back to the root content item, as the tap itself causes, or to nothing
    // keeps the remembered field.
    connect(window, &QQuickWindow::activeFocusItemChanged, this, [this] {
        QQuickItem *focus = m_window ? m_window->activeFocusItem() : nullptr;
        if (focus && focus != m_window->contentItem())
            m_leftByTap = nullptr;
    });
}

FocusClearer *FocusClearer::of(QQuickWindow *window)
{
    return window ? window->findChild<FocusClearer *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool FocusClearer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressPos = static_cast<QMouseEvent *>(event)->scenePosition();
        m_pressed = true;
    } else if (event->type() == QEvent::MouseButtonRelease && m_pressed) {
        m_pressed = false;
        const QPointF pos = static_cast<QMouseEvent *>(event)->scenePosition();
        // Manhattan length: a move of 10 right and 7 down is 17, so it counts as a drag.
        if ((pos - m_pressPos).manhattanLength() > 16)
            return false; // a drag, not a tap
        QQuickItem *focused = m_window->activeFocusItem();
        if (!isTextField(focused))
            return false;
        const QPointF local = focused->mapFromScene(pos);
        if (!focused->contains(local)) {
            // Forcing focus onto the root alone would hand it back to the field, the
            // focused child of the root's focus scope.
            focused->setFocus(false, Qt::MouseFocusReason);
            if (focused->hasActiveFocus())
                m_window->contentItem()->forceActiveFocus(Qt::MouseFocusReason);
            m_leftByTap = focused;
        }
    }
    return false;
}

} // namespace quelmar
