#pragma once

#include "app/route_generator.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace quelmar {

class AppState;

/**
 * @brief The page stack of the run.
 *
 * Open dialogs and sheets count as routes above the page: while one is open no page is current.
 */
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the navigator belongs to the run")
    /** Dialogs, sheets and page popups open above the page. */
    Q_PROPERTY(int openOverlays READ openOverlays NOTIFY openOverlaysChanged)

public:
    explicit Navigator(AppState &state, QObject *parent = nullptr);

    /** Route "/" becomes the only route; the route generator picks its page from the stored state. */
    Q_INVOKABLE void restart();
    /** The first page, from the route generator with the initial route name. */
    void start(const QString &routeName = initialRouteName);

    /** The page becomes the only page of the stack. */
    virtual void replaceAll(const QString &page, const QVariantMap &args = {}) = 0;
    /** Completes with the value the page pops with; an invalid QVariant when it is removed otherwise. */
    virtual QCoro::Task<QVariant> push(QString page, QVariantMap args = {}) = 0;
    /** Closes the top page with a value (a back request pops with nothing). */
    Q_INVOKABLE virtual void pop(const QVariant &value = {}) = 0;
    /** Whether the page holding this object is the top page and no dialog is open above it. */
    virtual bool isCurrent(const QObject *pageOrChild) const = 0;
    /** Whether the page holding this object is the top page, dialogs above it or not. False for a
     *  page that was popped or replaced, also while its closing animation still shows it. */
    virtual bool isShown(const QObject *pageOrChild) const = 0;

    /** A page shown inside another page (the body of a shell) is dropped: it closes at once, as
     *  a popped page does, although its item goes only on a later pass of the event loop. */
    Q_INVOKABLE void innerPageDropped(QObject *page);

    Q_INVOKABLE void overlayOpened();
    Q_INVOKABLE void overlayClosed();
    int openOverlays() const { return m_openOverlays; }

Q_SIGNALS:
    void openOverlaysChanged();
    /** Replacing the whole stack closes the dialogs above it too. */
    void closeOverlaysRequested();
    /** A restart handed control back to the route generator. */
    void restarted(const QString &page);
    /** A page left the stack (popped or replaced) or a shell dropped an inner page, before its
     *  pusher hears of it. */
    void pageClosed(QObject *page);

protected:
    AppState &m_state;

private:
    int m_openOverlays = 0;
};

} // namespace quelmar
