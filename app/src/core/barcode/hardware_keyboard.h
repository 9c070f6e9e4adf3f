#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;

namespace quelmar {

/**
 * @brief The application's hardware key presses, handed to every registered handler.
 *
 * Every handler sees every key, in the order they registered, even after one of them has
 * handled it; a key that any handler handled goes no further. (Separate event filters would
 * stop at the first that handles a key, so a covered screen's detector would keep a burst
 * that it should have ended.)
 */
class HardwareKeyboard : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<bool(const QKeyEvent &event)>;

    static HardwareKeyboard &instance();

    /** Registers a handler under its owner; registering the same owner again replaces it. */
    void addHandler(const QObject *owner, Handler handler);
    void removeHandler(const QObject *owner);
    int handlerCount() const { return int(m_handlers.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HardwareKeyboard() = default;

    struct Entry {
        const QObject *owner;
        Handler handler;
    };
    QList<Entry> m_handlers;
    bool m_installed = false;
};

} // namespace quelmar
