#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWindow>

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
 *
 * Only the keys of the application's main window count: typing in another window of the
 * process (a file dialog, a second view) reaches that window and no handler.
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

    /** Sends @p event to the main window as if no handler were registered: a key a handler kept
     *  back, handed on once it turned out to be no scanner's. */
    void handOn(QKeyEvent &event);

    /** The window whose keys the handlers hear; none hear anything while there is none. */
    void setMainWindow(QWindow *window);
    QWindow *mainWindow() const { return m_mainWindow; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HardwareKeyboard() = default;

    struct Entry {
        const QObject *owner;
        Handler handler;
    };
    QList<Entry> m_handlers;
    QPointer<QWindow> m_mainWindow;
    bool m_installed = false;
    bool m_handingOn = false;
};

} // namespace quelmar
