/*
 * Fetches the run's preferences and secure store from the context's plugin registry. It also turns
 * a store write that throws a std::exception into a logged false instead of an error.
 */
#include "store_access.h"

#include "app/app_context.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"

#include <QDebug>

#include <exception>

namespace quelmar {

Preferences &preferencesOf(AppContext &context)
{
    return context.registry().service<Preferences>();
}

SecureStore &secureStoreOf(AppContext &context)
{
    return context.registry().service<SecureStore>();
}

QCoro::Task<bool> storedOrForTheRun(QCoro::Task<> write, QString what)
{
    bool stored = true;
    try {
        co_await std::move(write);
    } catch (const std::exception &e) {
        qWarning() << what << "could not be stored, it holds for this run only:" << e.what();
        // The caller sees false; exceptions that are not std::exception are not caught and pass
        // through.
        stored = false;
    }
    co_return stored;
}

} // namespace quelmar
