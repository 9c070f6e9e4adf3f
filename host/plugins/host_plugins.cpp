#include "host_plugins.h"

#include "dialog_file_saver.h"
#include "keychain_secure_store.h"
#include "qt_text_to_speech.h"
#include "unavailable_speech_recognition.h"
#include "qsettings_preferences.h"
#include "qt_sqlite_database.h"
#include "static_package_info.h"

#include "platform/plugin_registry.h"

namespace quelmar {

void registerPlugins(PluginRegistry &registry)
{
    for (const QString &name : PluginRegistry::documentedOrder()) {
        if (name == u"package_info")
            registry.registerService(name, std::make_shared<StaticPackageInfo>());
        else if (name == u"preferences")
            registry.registerService(name, std::make_shared<QSettingsPreferences>());
        else if (name == u"secure_store")
            registry.registerService(name, std::make_shared<KeychainSecureStore>());
        else if (name == u"file_saver")
            registry.registerService(name, std::make_shared<DialogFileSaver>());
        else if (name == u"sqlite")
            registry.registerService(name, std::make_shared<QtSqliteDatabase>());
        else if (name == u"text_to_speech")
            registry.registerService(name, std::make_shared<QtTextToSpeech>());
        else if (name == u"speech_recognition")
            registry.registerService(name, std::make_shared<UnavailableSpeechRecognition>());
        else
            registry.registerPlaceholder(name);
    }
}

} // namespace quelmar
