#include "store_access.h"

#include "app/app_context.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"

namespace quelmar {

Preferences &preferencesOf(AppContext &context)
{
    return context.registry().service<Preferences>();
}

SecureStore &secureStoreOf(AppContext &context)
{
    return context.registry().service<SecureStore>();
}

} // namespace quelmar
