#pragma once

#include "screens/cloud/cloud_screen_state.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

/**
 * @brief Base of the cloud pages that show a list loaded from the cloud (the stock balance, the
 * histories): it keeps whether the latest load failed, so that where the list has nothing to show
 * the page says the load failed (`RefreshableList.loadFailed`) instead of looking like an empty
 * answer. A failed load changes no row: what was shown before stays.
 */
class CloudListScreenState : public CloudScreenState
{
    Q_OBJECT

    /** The latest load failed (set before its alert shows, cleared by the next answer). */
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged)

public:
    using CloudScreenState::CloudScreenState;

    bool loadFailed() const { return m_loadFailed; }

Q_SIGNALS:
    void loadFailedChanged();

protected:
    /**
     * The guarded call of a load numbered @p ticket: its answer when it is the latest load and
     * the page is still shown, nothing otherwise. The latest load's failure sets loadFailed (and
     * runs latestLoadFailed()) before the alert; its answer clears it. A load that is no longer
     * the latest, or that ends after the page went, changes neither.
     */
    template<class T>
    QCoro::Task<std::optional<T>> guardedLoad(QCoro::Task<T> call, CallFailure failure, CallTicket ticket);

    /** The latest load failed; runs before its alert shows. */
    virtual void latestLoadFailed() {}

private:
    template<class T>
    QCoro::Task<T> _failureNoted(QCoro::Task<T> call, CallTicket ticket);
    void _setLoadFailed(bool failed);

    bool m_loadFailed = false;
};

template<class T>
QCoro::Task<T> CloudListScreenState::_failureNoted(QCoro::Task<T> call, CallTicket ticket)
{
    QPointer<CloudListScreenState> self(this);
    try {
        co_return co_await std::move(call);
    } catch (...) {
        // As its alert: only while the page is shown.
        if (self && ticket.isLatest() && self->isShown()) {
            self->_setLoadFailed(true);
            self->latestLoadFailed();
        }
        throw;
    }
}

template<class T>
QCoro::Task<std::optional<T>> CloudListScreenState::guardedLoad(QCoro::Task<T> call, CallFailure failure, CallTicket ticket)
{
    QPointer<CloudListScreenState> self(this);
    const CallScope latest{nullptr, ticket};
    std::optional<T> answer = co_await guarded(_failureNoted(std::move(call), ticket), std::move(failure), latest);
    if (self && answer)
        self->_setLoadFailed(false);
    co_return answer;
}

} // namespace quelmar
