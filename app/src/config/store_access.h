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
/** Writes a secret entry, or removes it when there is no value. */
QCoro::Task<> writeSecret(SecureStore &store, QString entry, std::optional<QString> value);

} // namespace quelmar
