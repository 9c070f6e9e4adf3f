#include "popup_focus.h"

#include "app/focus_clearer.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace quelmar {

namespace {
// Every live one, for a popup opened from another that is closing.
QList<PopupFocus *> &allPopupFocus()
{
    static QList<PopupFocus *> all;
    return all;
}
} // namespace

PopupFocus::PopupFocus(QObject *parent)
    : QObject(parent)
{
    allPopupFocus().append(this);
}

PopupFocus::~PopupFocus()
{
    allPopupFocus().removeOne(this);
}

void PopupFocus::setPopup(QObject *popup)
{
    if (popup == m_popup)
        return;
    if (m_popup)
        disconnect(m_popup, nullptr, this, nullptr);
    m_popup = popup;
    if (popup) {
        // By name: the popup types are not public C++ API.
        connect(popup, SIGNAL(aboutToShow()), this, SLOT(aboutToShow()));
        connect(popup, SIGNAL(opened()), this, SLOT(opened()));
        connect(popup, SIGNAL(closed()), this, SLOT(closed()));
    }
    Q_EMIT popupChanged();
}

void PopupFocus::setInitialFocus(QQuickItem *item)
{
    if (item == m_initialFocus)
        return;
    m_initialFocus = item;
    Q_EMIT initialFocusChanged();
}

void PopupFocus::componentComplete()
{
    // Opened before this object was complete (open() in an onCompleted handler).
    if (m_popup && m_popup->property("opened").toBool() && !m_holding) {
        aboutToShow();
        opened();
    }
}

bool PopupFocus::isModal() const
{
    return m_popup && m_popup->property("modal").toBool();
}

QQuickItem *PopupFocus::popupItem() const
{
    // The popup's own item is the parent of its content (and of a dialog's header and footer).
    auto *content = m_popup ? m_popup->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return nullptr;
    return content->parentItem() ? content->parentItem() : content;
}

bool PopupFocus::isInside(const QQuickItem *item) const
{
    const QQuickItem *own = popupItem();
    return item && own && (item == own || own->isAncestorOf(item));
}

QQuickWindow *PopupFocus::window() const
{
    if (QQuickItem *own = popupItem(); own && own->window())
        return own->window();
    auto *parent = m_popup ? m_popup->property("parent").value<QQuickItem *>() : nullptr;
    return parent ? parent->window() : nullptr;
}

PopupFocus *PopupFocus::closingHolderOf(const QQuickItem *item, const PopupFocus *besides)
{
    for (PopupFocus *other : allPopupFocus()) {
        if (other != besides && other->m_holding && other->m_popup && !other->m_popup->property("opened").toBool()
            && other->isInside(item))
            return other;
    }
    return nullptr;
}

void PopupFocus::aboutToShow()
{
    if (!isModal())
        return;
    stopWaitingForEnabled();
    QQuickWindow *window = this->window();
    QQuickItem *focus = window ? window->activeFocusItem() : nullptr;
    // The tap that opened the popup took the focus from a field (nothing took it since): that
    // is where it goes back.
    if (FocusClearer *clearer = FocusClearer::of(window); clearer && clearer->fieldLeftByTap())
        focus = clearer->fieldLeftByTap();
    if (PopupFocus *closing = closingHolderOf(focus, this)) {
        // Opened as another closes (a choice that starts a progress): its place, not its button.
        m_returnTo = closing->m_returnTo;
        m_returnReason = closing->m_returnReason;
    } else if (!m_holding || !isInside(focus)) {
        m_returnTo = (focus && focus != window->contentItem() && !isInside(focus)) ? focus : nullptr;
        // A control keeps how it got the focus (a ring shows for Tab, not for a click).
        const QVariant reason = m_returnTo ? m_returnTo->property("focusReason") : QVariant();
        m_returnReason = reason.isValid() ? Qt::FocusReason(reason.toInt()) : Qt::OtherFocusReason;
    }
    m_holding = true;
    // From the first moment: a key pressed while the popup fades in must not reach the page.
    m_popup->setProperty("focus", true);
    if (QQuickItem *own = popupItem(); own && !isInside(window ? window->activeFocusItem() : nullptr))
        own->forceActiveFocus(Qt::PopupFocusReason);
}

void PopupFocus::opened()
{
    if (!m_holding)
        return;
    if (m_initialFocus && m_initialFocus->isVisible() && m_initialFocus->isEnabled()) {
        // As if tabbed to: the control shows that Space and Enter press it.
        m_initialFocus->forceActiveFocus(Qt::TabFocusReason);
        return;
    }
    QQuickWindow *window = this->window();
    if (QQuickItem *own = popupItem(); own && window && !isInside(window->activeFocusItem()))
        own->forceActiveFocus(Qt::PopupFocusReason);
}

void PopupFocus::closed()
{
    if (!m_holding)
        return;
    m_holding = false;
    QPointer<QQuickItem> target = m_returnTo;
    m_returnTo = nullptr;
    if (!target || !target->window() || !target->isVisible())
        return;
    if (!target->isEnabled()) {
        // The button that started the popup's work, disabled until that work ends.
        const Qt::FocusReason reason = m_returnReason;
        m_waitForEnabled = connect(target, &QQuickItem::enabledChanged, this, [this, target, reason] {
            if (!target || !target->isEnabled())
                return;
            stopWaitingForEnabled();
            giveBack(target, reason);
        });
        return;
    }
    giveBack(target, m_returnReason);
}

void PopupFocus::giveBack(QQuickItem *target, Qt::FocusReason reason)
{
    if (!target->window() || !target->isVisible() || !target->isEnabled())
        return;
    // Something that took the focus on purpose while the popup closed keeps it; the window's
    // own fallback (its root, or a scope holding the item) does not count.
    QQuickItem *now = target->window()->activeFocusItem();
    if (now && now != target && !isInside(now) && !now->isAncestorOf(target))
        return;
    target->forceActiveFocus(reason);
}

void PopupFocus::stopWaitingForEnabled()
{
    if (m_waitForEnabled)
        disconnect(m_waitForEnabled);
    m_waitForEnabled = {};
}

} // namespace quelmar
