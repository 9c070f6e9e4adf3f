#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

class QQuickWindow;

namespace quelmar {

/**
 * @brief Makes a modal popup modal for keys too, and gives the focus back when it closes.
 *
 * While the popup is open it holds the keyboard focus, so no key reaches the page beneath
 * (Tab stays inside it and Escape reaches its close policy). When it closes, the item that had
 * the focus when it opened gets it back, unless something else took the focus meanwhile or
 * that item is gone. A popup opened from another that is closing (a choice that starts a
 * progress) gives the focus back where the first would have. An item that is disabled while the
 * popup's work goes on (the button that started it) gets the focus once it is enabled again, if
 * nothing took the focus meanwhile. A popup that is not modal (a combo box's list) is left
 * alone: its control keeps the keys. Put one inside the popup:
 *     PopupFocus { popup: dialog }
 */
class PopupFocus : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    /** Any popup, of any style (a Dialog, a Drawer, a plain Popup). */
    Q_PROPERTY(QObject *popup READ popup WRITE setPopup NOTIFY popupChanged)
    /** Takes the focus when the popup has opened; none: the popup itself. */
    Q_PROPERTY(QQuickItem *initialFocus READ initialFocus WRITE setInitialFocus NOTIFY initialFocusChanged)

public:
    explicit PopupFocus(QObject *parent = nullptr);
    ~PopupFocus() override;

    QObject *popup() const { return m_popup; }
    void setPopup(QObject *popup);
    QQuickItem *initialFocus() const { return m_initialFocus; }
    void setInitialFocus(QQuickItem *item);

    void classBegin() override {}
    void componentComplete() override;

    /** The item that gets the focus back when the popup closes (for tests). */
    QQuickItem *returnsTo() const { return m_returnTo; }

Q_SIGNALS:
    void popupChanged();
    void initialFocusChanged();

private Q_SLOTS:
    void aboutToShow();
    void opened();
    void closed();

private:
    bool isModal() const;
    /** The popup, closing or closed but still holding, whose own item holds @p item. */
    static PopupFocus *closingHolderOf(const QQuickItem *item, const PopupFocus *besides);
    void giveBack(QQuickItem *target, Qt::FocusReason reason);
    void stopWaitingForEnabled();
    QQuickItem *popupItem() const;
    bool isInside(const QQuickItem *item) const;
    QQuickWindow *window() const;

    QPointer<QObject> m_popup;
    QPointer<QQuickItem> m_initialFocus;
    QPointer<QQuickItem> m_returnTo;
    Qt::FocusReason m_returnReason = Qt::OtherFocusReason;
    bool m_holding = false;
    QMetaObject::Connection m_waitForEnabled;
};

} // namespace quelmar
