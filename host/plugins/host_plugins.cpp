#include "host_plugins.h"

#include "dialog_file_saver.h"
#include "keychain_secure_store.h"
#include "qsettings_preferences.h"
#include "qt_sqlite_database.h"
#include "qt_audio_player.h"
#include "qt_camera_scanner.h"
#include "qt_image_picker.h"
#include "qt_keep_awake.h"
#include "qt_print_service.h"
#include "qt_text_to_speech.h"
#include "static_package_info.h"
#include "unavailable_speech_recognition.h"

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
        else if (name == u"audio")
            registry.registerService(name, std::make_shared<QtAudioPlayer>());
        else if (name == u"text_to_speech")
            registry.registerService(name, std::make_shared<QtTextToSpeech>());
        else if (name == u"image_picker")
            registry.registerService(name, std::make_shared<QtImagePicker>());
        else if (name == u"camera_scanner")
            registry.registerService(name, std::make_shared<QtCameraScanner>());
        else if (name == u"keep_awake")
            registry.registerService(name, std::make_shared<QtKeepAwake>());
        else if (name == u"printing")
            registry.registerService(name, std::make_shared<QtPrintService>());
        else if (name == u"speech_recognition")
            registry.registerService(name, std::make_shared<UnavailableSpeechRecognition>());
        else
            registry.registerPlaceholder(name);
    }
}

} // namespace quelmar
