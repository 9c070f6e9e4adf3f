#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

class QDialog;
class QWindow;

namespace quelmar {

class Preferences;

/**
 * @brief What the platform's dialogs take from the host: the window they belong to and the
 * preferences that keep the folder last used for each kind of file.
 *
 * Either may be missing (a service made on its own): a dialog without a window is modal to the
 * whole program, and without preferences no folder is remembered.
 */
struct DialogHost {
    /** The program's window, or none while there is none. */
    std::function<QWindow *()> window;
    /** The run's preferences, or none. */
    std::function<Preferences *()> preferences;

    QWindow *windowNow() const { return window ? window() : nullptr; }
    Preferences *preferencesNow() const { return preferences ? preferences() : nullptr; }

    /**
     * Shows @p dialog over the window, modal to it, without blocking the event loop: the window
     * manager keeps it above that window, and the window takes no click or key until it closes.
     * Completes with its result once it closed. The caller keeps the dialog.
     */
    QCoro::Task<int> run(QDialog *dialog) const;
};

} // namespace quelmar
