#include "hardware_keyboard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QWindow>

#include <algorithm>

namespace quelmar {

HardwareKeyboard &HardwareKeyboard::instance()
{
    static HardwareKeyboard *keyboard = new HardwareKeyboard();
    return *keyboard;
}

void HardwareKeyboard::addHandler(const QObject *owner, Handler handler)
{
    for (Entry &e : m_handlers) {
        if (e.owner == owner) {
            e.handler = std::move(handler);
            return;
        }
    }
    m_handlers.append({owner, std::move(handler)});
    if (!m_installed) {
        if (auto *app = QCoreApplication::instance()) {
            app->installEventFilter(this);
            m_installed = true;
        }
    }
}

void HardwareKeyboard::setMainWindow(QWindow *window)
{
    m_mainWindow = window;
}

void HardwareKeyboard::removeHandler(const QObject *owner)
{
    m_handlers.removeIf([owner](const Entry &e) { return e.owner == owner; });
}

void HardwareKeyboard::handOn(QKeyEvent &event)
{
    if (!m_mainWindow)
        return;
    const QScopedValueRollback<bool> handingOn(m_handingOn, true);
    QCoreApplication::sendEvent(m_mainWindow, &event);
}

bool HardwareKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    // A key event reaches the window first and is then sent on to the focused item; taking
    // it at the window sees each key once and, when handled, keeps it from every item.
    if (event->type() != QEvent::KeyPress || m_handingOn || !m_mainWindow || watched != m_mainWindow.data()
        || m_handlers.isEmpty())
        return QObject::eventFilter(watched, event);
    const auto &key = static_cast<const QKeyEvent &>(*event);
    // Copied: a handler may register or remove handlers.
    const QList<Entry> handlers = m_handlers;
    bool handled = false;
    for (const Entry &e : handlers) {
        const bool stillRegistered = std::any_of(m_handlers.cbegin(), m_handlers.cend(),
                                                 [&e](const Entry &r) { return r.owner == e.owner; });
        if (stillRegistered && e.handler(key))
            handled = true;
    }
    return handled;
}

} // namespace quelmar
