/*
 * Keeps a C++ mirror of the root view's StackView. Each entry pairs the item a view function
 * showed with a PopWaiter that completes its push() when the page leaves. replaceAll and pop
 * update the entries, announce pageClosed for removed items, then finish their waiters. isShown
 * and isCurrent compare against the top entry. attachView must run before any page can be shown.
 */
#include "stack_navigator.h"

#include "app/page_locator.h"

#include <QDebug>
#include <qcoro/qcorosignal.h>

namespace quelmar {

void PopWaiter::finish(const QVariant &value)
{
    // A page answered by pop and again by replaceAll or destruction signals only once.
    if (m_done)
        return;
    m_done = true;
    Q_EMIT finished(value);
}

StackNavigator::~StackNavigator()
{
    // Pushers still waiting get an empty value instead of awaiting forever.
    for (auto &entry : m_entries)
        entry.waiter->finish({});
}

void StackNavigator::attachView(QQuickItem *root)
{
    m_root = root;
}

QQuickItem *StackNavigator::show(const char *function, const QString &page, const QVariantMap &args)
{
    if (!m_root) {
        qWarning() << "navigator has no view for" << page;
        return nullptr;
    }
    QUrl url = PageLocator::urlOf(page);
    QVariantMap props = args;
    // An unknown page opens the placeholder with only its name; the given args are not passed on.
    if (url.isEmpty()) {
        url = PageLocator::placeholderUrl();
        props = {{QStringLiteral("pageName"), page}};
    }
    QVariant item;
    QMetaObject::invokeMethod(m_root, function, Q_RETURN_ARG(QVariant, item), Q_ARG(QVariant, url),
                              Q_ARG(QVariant, props));
    return item.value<QQuickItem *>();
}

void StackNavigator::replaceAll(const QString &page, const QVariantMap &args)
{
    Q_EMIT closeOverlaysRequested();
    std::vector<Entry> old;
    // Entries are swapped out first, so while pageClosed and the waiters run, the stack holds only
    // the new page.
    old.swap(m_entries);
    QQuickItem *item = show("navReplaceAll", page, args);
    m_entries.push_back({item, std::make_shared<PopWaiter>()});
    for (auto &entry : old) {
        if (entry.item)
            Q_EMIT pageClosed(entry.item);
    }
    // Pages removed without popping answer their pushers with nothing.
    for (auto &entry : old)
        entry.waiter->finish({});
}

QCoro::Task<QVariant> StackNavigator::push(QString page, QVariantMap args)
{
    auto waiter = std::make_shared<PopWaiter>();
    QQuickItem *item = show("navPush", page, args);
    m_entries.push_back({item, waiter});
    // The coroutine holds a share of the waiter, so it outlives its entry's removal until finished
    // arrives.
    const QVariant value = co_await qCoro(waiter.get(), &PopWaiter::finished);
    co_return value;
}

void StackNavigator::pop(const QVariant &value)
{
    // The bottom page is never popped: with one entry or none, or no root view, nothing happens
    // and no waiter finishes.
    if (m_entries.size() <= 1 || !m_root)
        return;
    Entry top = m_entries.back();
    m_entries.pop_back();
    QMetaObject::invokeMethod(m_root, "navPop");
    // pageClosed goes out before the waiter answers, so the page's states know they are closed
    // before the pusher resumes.
    if (top.item)
        Q_EMIT pageClosed(top.item);
    top.waiter->finish(value);
}

bool StackNavigator::isCurrent(const QObject *pageOrChild) const
{
    return openOverlays() == 0 && isShown(pageOrChild);
}

bool StackNavigator::isShown(const QObject *pageOrChild) const
{
    if (m_entries.empty())
        return false;
    const QQuickItem *top = m_entries.back().item;
    for (const QObject *o = pageOrChild; o; o = o->parent()) {
        if (o == top)
            return true;
    }
    return false;
}

QQuickItem *StackNavigator::currentPage() const
{
    return m_entries.empty() ? nullptr : m_entries.back().item.data();
}

} // namespace quelmar
