#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <qcoro/qcorotask.h>

#include <functional>
#include <utility>
#include <vector>

namespace quelmar {

/**
 * @brief Lets open pages ask before the window closes, and work in flight finish first.
 *
 * A page that would lose work adds a question while it lives; a close request of the window
 * is held while any question is registered, the questions are asked in turn, and the window
 * closes only when every one answered yes. Without questions the window closes at once.
 *
 * Work whose outcome the questions depend on (an order on its way to the PC program) takes a
 * Hold while it runs: a close request meanwhile waits (closeWaiting) until the last hold is
 * released, and only then are the questions asked, about what the work left behind.
 */
class WindowCloseGuard : public QObject
{
    Q_OBJECT

    Q_PROPERTY(bool closeWaiting READ isCloseWaiting NOTIFY closeWaitingChanged)

public:
    /** Yes when the window may close; it may ask the user first. */
    using Question = std::function<QCoro::Task<bool>()>;

    /** @brief Holds close requests back while it lives (or until release()). */
    class Hold
    {
    public:
        Hold() = default;
        Hold(Hold &&other) noexcept : m_guard(std::exchange(other.m_guard, nullptr)) {}
        Hold &operator=(Hold &&other) noexcept;
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
        ~Hold() { release(); }

        void release();

    private:
        friend class WindowCloseGuard;
        explicit Hold(WindowCloseGuard *guard) : m_guard(guard) {}

        QPointer<WindowCloseGuard> m_guard;
    };

    using QObject::QObject;

    /** Holds the close requests of @p window. */
    void watch(QWindow *window);
    /** Registers @p question for as long as @p owner lives (or until remove()). */
    void add(QObject *owner, Question question);
    void remove(QObject *owner);

    /** Keeps a close request waiting until the returned hold is released. */
    [[nodiscard]] Hold hold();
    /** A close request waits for a hold to be released. */
    bool isCloseWaiting() const { return m_closeWaiting; }

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void closeWaitingChanged();

private:
    QCoro::Task<> _askThenClose(QPointer<QWindow> window);
    void _prune();
    void _closeApproved();
    void _released();
    void _resumeClose();
    void _setCloseWaiting(bool waiting);

    std::vector<std::pair<QPointer<QObject>, Question>> m_questions;
    int m_holds = 0;
    QPointer<QWindow> m_waitingWindow;
    QPointer<QWindow> m_approvedWindow;
    bool m_closeWaiting = false;
    bool m_asking = false;
    bool m_closing = false;
};

} // namespace quelmar
