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
 * @brief Lets open pages ask before the window closes.
 *
 * A page that would lose work adds a question while it lives; a close request of the window
 * is held while any question is registered, the questions are asked in turn, and the window
 * closes only when every one answered yes. Without questions the window closes at once.
 */
class WindowCloseGuard : public QObject
{
    Q_OBJECT

public:
    /** Yes when the window may close; it may ask the user first. */
    using Question = std::function<QCoro::Task<bool>()>;

    using QObject::QObject;

    /** Holds the close requests of @p window. */
    void watch(QWindow *window);
    /** Registers @p question for as long as @p owner lives (or until remove()). */
    void add(QObject *owner, Question question);
    void remove(QObject *owner);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<> _askThenClose(QPointer<QWindow> window);
    void _prune();

    std::vector<std::pair<QPointer<QObject>, Question>> m_questions;
    bool m_asking = false;
    bool m_closing = false;
};

} // namespace quelmar
