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

} // namespace quelmar
