#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quelmar {

class AppContext;
class Preferences;
class SecureStore;

/** The run's key-value preferences. */
Preferences &preferencesOf(AppContext &context);
/** The run's secure credential store. */
SecureStore &secureStoreOf(AppContext &context);

/**
 * Awaits @p write, a change of the store; whether it went in. One the store refuses (a full
 * disk, a read-only home) is logged, naming @p what, and what it stores holds for this run only.
 */
QCoro::Task<bool> storedOrForTheRun(QCoro::Task<> write, QString what);

} // namespace quelmar
