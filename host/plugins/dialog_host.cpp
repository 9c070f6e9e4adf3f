#include "dialog_host.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <qcoro/qcorosignal.h>

namespace quelmar {

namespace {

/**
 * A click on the window makes the window system hand it the keyboard, although it takes no key
 * while the dialog is open: the keyboard goes back to the dialog, as a modal dialog's does on
 * every desktop. Made outside the coroutine (GCC 12); the connection goes with the dialog.
 */
void keepTheKeyboardIn(QDialog *dialog, QWindow *window)
{
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, dialog, [dialog, window = QPointer<QWindow>(window)](QWindow *now) {
        if (now && now == window && dialog->isVisible()) {
            dialog->raise();
            dialog->activateWindow();
        }
    });
}

} // namespace

QCoro::Task<int> DialogHost::run(QDialog *dialog) const
{
    // Made without a parent widget, the dialog would belong to no window: the window manager
    // would let the window come over it and Qt would let the window take clicks and keys. Its
    // own native window names the program's window as the one it belongs to (the native
    // dialogs read it from there too), and it is modal to that window.
    if (QWindow *window = windowNow()) {
        dialog->winId();
        dialog->windowHandle()->setTransientParent(window);
        dialog->setWindowModality(Qt::WindowModal);
        keepTheKeyboardIn(dialog, window);
    } else {
        dialog->setWindowModality(Qt::ApplicationModal);
    }
    // Not open(): that makes it modal to its parent widget, which it has none of.
    dialog->show();
    const int result = co_await qCoro(dialog, &QDialog::finished);
    co_return result;
}

} // namespace quelmar
