#pragma once

#include "app/navigator.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace quelmar {

class PopWaiter;

/**
 * @brief A navigator without views that records every navigation.
 *
 * `stack` holds the page names, top last. A state object can be tied to the top page
 * with `showState()`, so `isCurrent()` answers for it as the app would.
 */
class RecordingNavigator : public Navigator
{
    Q_OBJECT

public:
    struct Call {
        QString kind; // "replaceAll", "push", "pop"
        QString page;
        QVariantMap args;
        QVariant value;
    };

    using Navigator::Navigator;
    ~RecordingNavigator() override;

    void replaceAll(const QString &page, const QVariantMap &args = {}) override;
    QCoro::Task<QVariant> push(QString page, QVariantMap args = {}) override;
    void pop(const QVariant &value = {}) override;
    bool isCurrent(const QObject *pageOrChild) const override;
    bool isShown(const QObject *pageOrChild) const override;

    /** Ties a state object to the page on top. */
    void showState(QObject *state);
    QString currentPage() const { return m_stack.isEmpty() ? QString() : m_stack.last().page; }
    QStringList pageNames() const;

    QList<Call> calls;
    int restarts = 0;

private:
    struct Entry {
        QString page;
        QPointer<QObject> state;
        std::shared_ptr<PopWaiter> waiter;
    };
    QList<Entry> m_stack;
    /** States of pages that were popped or replaced: never shown again. */
    QList<QPointer<QObject>> m_closed;
};

} // namespace quelmar
