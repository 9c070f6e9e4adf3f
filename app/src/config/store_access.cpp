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

QCoro::Task<> writeSecret(SecureStore &store, QString entry, std::optional<QString> value)
{
    if (value && !value->isEmpty())
        co_await store.write(entry, *value);
    else
        co_await store.remove(entry);
}

} // namespace quelmar
