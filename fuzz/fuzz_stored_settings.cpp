// libFuzzer target: any bytes as the settings file an earlier run left behind, read by the real
// start-up loads into a fresh run's state. Whatever the file holds (half a record, a record of
// the wrong types, a number where a text belongs, no INI at all), start-up must end without a
// failure: an unreadable record loads as none and an unusable number keeps its default.
#include "app/app_context.h"
#include "in_memory_secure_store.h"
#include "main/main.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"
#include "plugins/qsettings_preferences.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <exception>

using namespace quelmar;

namespace {

QCoro::Task<> load(AppContext *context, bool *done, bool *failed)
{
    try {
        co_await loadStoredState(*context);
    } catch (...) {
        *failed = true;
    }
    *done = true;
}

const QString &settingsPath()
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("Quelmar.conf"));
    return path;
}

} // namespace

// A "@Variant(...)" value claims a size of its own, and Qt allocates what it claims. An allocation
// the machine cannot give fails as it does outside the sanitizer, with std::bad_alloc, which
// start-up must survive like any other failure of a stored value.
extern "C" const char *__asan_default_options()
{
    return "allocator_may_return_null=1";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(settingsPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            __builtin_trap();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    PluginRegistry registry;
    registry.registerService(QString::fromLatin1(Preferences::serviceName),
                             std::make_shared<QSettingsPreferences>(settingsPath()));
    registry.registerService(QString::fromLatin1(SecureStore::serviceName), std::make_shared<InMemorySecureStore>());
    bool done = false;
    bool failed = false;
    {
        AppContext context(registry);
        QCoro::Task<> loading = load(&context, &done, &failed);
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    if (failed)
        __builtin_trap();
    return 0;
}
