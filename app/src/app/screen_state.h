#pragma once

#include <QObject>
#include <QByteArray>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace quelmar {

class AppContext;
class StoppableWait;

/** @brief How a page reports a failed call: its own fallback text and the alert's title. */
struct CallFailure {
    /** Shown when the failure carries no text of the peer's own. */
    QString fallback;
    QString title = QStringLiteral("ตรวจสอบ");
    /** Keeps the page busy until the alert has closed (a sign-in whose form stays covered). */
    bool busyUnderAlert = false;
};

/**
 * @brief A failure found by the page's own awaited call, with the text the alert shows as is
 * (a code that is not known, a photo that cannot be read).
 */
class ShownFailure : public std::exception
{
public:
    explicit ShownFailure(QString text) : m_text(std::move(text)), m_what(m_text.toUtf8()) {}
    const QString &text() const { return m_text; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_text;
    QByteArray m_what;
};

struct CallSequence;

/** @brief One numbered call of a CallSequence. */
struct CallTicket {
    const CallSequence *sequence = nullptr;
    quint64 number = 0;
    /** No ticket (a call alone) is always the latest. */
    bool isLatest() const;
};

/** @brief Numbers the calls of one kind on a page, so that only the latest one's answer applies. */
struct CallSequence {
    quint64 latest = 0;
    CallTicket next() { return {this, ++latest}; }
};

inline bool CallTicket::isLatest() const
{
    return !sequence || sequence->latest == number;
}

/**
 * @brief A busy flag of one part of a page (a dashboard section, a lookup beside a list), held by
 * guarded() instead of the page's own `busy`. The owner emits its property's change signal from
 * @p changed.
 */
class BusyFlag
{
public:
    explicit BusyFlag(std::function<void()> changed) : m_changed(std::move(changed)) {}
    bool isOn() const { return m_on; }
    void set(bool on)
    {
        if (m_on == on)
            return;
        m_on = on;
        if (m_changed)
            m_changed();
    }

private:
    std::function<void()> m_changed;
    bool m_on = false;
};

/**
 * @brief What a guarded call holds busy and which of its answers count: the page's `busy` unless
 * a part's own flag is given; every answer unless it carries a ticket of a sequence, when only
 * the latest call's answer or failure applies.
 */
struct CallScope {
    BusyFlag *busy = nullptr;
    CallTicket ticket{};
};

/**
 * @brief Base of the C++ state of a page or widget.
 *
 * A view creates its state as a child; when the view is complete the state finds the
 * run's AppContext through its engine and `opened()` runs. Tests call `attach()` instead.
 *
 * The state owns the page's `busy` flag and runs every awaited call of the page through
 * `guarded()`: busy on, await, catch, then, only while the page is still the one shown,
 * busy off and the check alert for a failure. A page closed by Back lives on through its
 * closing animation; an answer that arrives then shows nothing and changes nothing.
 *
 * A call may wait for longer than its requests, in a round of the page's stoppableWait(): the
 * busy overlay then says the round's note and offers the worker to stop waiting (stopWaiting()).
 * A stopped call ends quietly, and so does one whose page went.
 */
class ScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    /** Said under the busy spinner when the wait is more than the call itself; "" for nothing. */
    Q_PROPERTY(QString busyNote READ busyNote NOTIFY busyNoteChanged)
    /** The label of the overlay's stop button while the worker may stop the wait; "" for none. */
    Q_PROPERTY(QString busyStopText READ busyStopText NOTIFY busyNoteChanged)

public:
    explicit ScreenState(QObject *parent = nullptr);

    /** Binds the state to a run and opens it. */
    void attach(AppContext *context);
    AppContext &context() const;
    bool hasContext() const { return m_context != nullptr; }

    /** Whether the page holding this state is the top page with no dialog above it. */
    bool isCurrent() const;
    /** Whether the page holding this state is still the top page (a dialog may be open over it).
     *  False once the page was popped or replaced, also while its closing animation runs, and
     *  once a shell dropped the inner page holding it. */
    bool isShown() const;

    bool busy() const { return m_busy; }

    static inline const QString stopWaitingLabel = QStringLiteral("หยุดรอ");
    /** The note of the wait the page is in; a page may say more. */
    virtual QString busyNote() const;
    QString busyStopText() const;
    /** The worker stops the wait: the call waiting ends quietly. */
    Q_INVOKABLE void stopWaiting();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void busyChanged();
    void busyNoteChanged();
    /** The page holding this state was popped, replaced or dropped by its shell; its item may
     *  still exist (a closing animation, a deletion on the next pass). */
    void closed();

protected:
    /** Runs once the state knows its run, as the page opens. */
    virtual void opened() {}
    /** Runs at once when the page holding this state is popped or replaced, before the page
     *  beneath learns of it: work that must not outlive the page stops here. */
    virtual void closing() {}

    void setBusy(bool busy);

    /** The wait of this page that the worker may stop; it stops by itself when the page goes. */
    StoppableWait *stoppableWait() const { return m_wait; }
    /** Whether the last call that guarded() settled ended because its wait was stopped. */
    bool lastCallStopped() const { return m_lastCallStopped; }

    /**
     * Awaits @p call with the page (or @p scope's part) busy. The value when the call succeeded,
     * is the latest of its sequence and the page is still shown; nothing otherwise. A failure
     * shows the check alert (the peer's own text, else @p failure's fallback) while the page is
     * shown, and completes after it closed. An answer or failure of a call that is no longer
     * the latest of its sequence is dropped silently and busy stays for the newer call.
     */
    template<class T>
    QCoro::Task<std::optional<T>> guarded(QCoro::Task<T> call, CallFailure failure, CallScope scope = {});
    /** The same for a call without a value: true when it succeeded and the page is still shown. */
    QCoro::Task<bool> guarded(QCoro::Task<> call, CallFailure failure, CallScope scope = {});

    /** The text shown for a failure: the peer's own message where it sent one, else @p fallback. */
    virtual QString failureText(const std::exception_ptr &failure, const QString &fallback) const;
    /** Shows a failure; the check alert of the Wi-Fi screens unless a page says otherwise. */
    virtual QCoro::Task<> showFailure(QString message, QString title);

private:
    void _pageClosed(QObject *page);

    /** Busy off and, while the page is shown, the failure alert. False when the page is gone. */
    QCoro::Task<bool> _settle(std::exception_ptr error, CallFailure failure, BusyFlag *busy);
    void _setBusyOf(BusyFlag *busy, bool on);

    AppContext *m_context = nullptr;
    StoppableWait *m_wait;
    bool m_busy = false;
    bool m_closed = false;
    bool m_lastCallStopped = false;
};

template<class T>
QCoro::Task<std::optional<T>> ScreenState::guarded(QCoro::Task<T> call, CallFailure failure, CallScope scope)
{
    QPointer<ScreenState> self(this);
    _setBusyOf(scope.busy, true);
    std::optional<T> value;
    std::exception_ptr error;
    try {
        value.emplace(co_await std::move(call));
    } catch (...) {
        error = std::current_exception();
    }
    if (!self || !scope.ticket.isLatest())
        co_return std::nullopt;
    const bool shown = co_await _settle(error, std::move(failure), scope.busy);
    if (!shown || error)
        co_return std::nullopt;
    co_return value;
}

} // namespace quelmar
