/*
 * Builds this platform's services and registers them. registerPlugins walks the registry's
 * documented order of names, and hostService makes the implementation for each name, or a null
 * pointer for a name it has no case for. The services that open dialogs each get a copy of one
 * DialogHost. That DialogHost fetches the preferences from the registry only when a dialog needs
 * them.
 */
#include "host_plugins.h"

#include "dialog_file_saver.h"
#include "keychain_secure_store.h"
#include "qsettings_preferences.h"
#include "qt_sqlite_database.h"
#include "qt_audio_player.h"
#include "qt_camera_scanner.h"
#include "qt_image_picker.h"
#include "qt_file_panels.h"
#ifdef Q_OS_MACOS
#include "mac_keep_awake.h"
#else
#include "libcups_queue.h"
#include "qt_keep_awake.h"
#endif
#include "qt_print_service.h"
#include "qt_text_to_speech.h"
#include "qt_url_launcher.h"
#include "static_package_info.h"
#include "unavailable_speech_recognition.h"

#include "platform/plugin_registry.h"
#include "platform/preferences.h"

namespace quelmar {

namespace {

/** This platform's implementation of the service registered under name; none for a name it lacks. */
std::shared_ptr<PlatformService> hostService(const QString &name, const DialogHost &dialogs)
{
    if (name == u"audio")
        return std::make_shared<QtAudioPlayer>();
    if (name == u"file_saver")
        return std::make_shared<DialogFileSaver>(dialogs);
    if (name == u"file_panels")
        return std::make_shared<QtFilePanels>(dialogs);
    if (name == u"text_to_speech")
        return std::make_shared<QtTextToSpeech>();
    if (name == u"camera_scanner")
        return std::make_shared<QtCameraScanner>();
    if (name == u"image_picker")
        return std::make_shared<QtImagePicker>(dialogs);
    if (name == u"package_info")
        return std::make_shared<StaticPackageInfo>();
    if (name == u"printing") {
#ifdef Q_OS_MACOS
        // On macOS the print service is given no CUPS queue.
        return std::make_shared<QtPrintService>(nullptr, dialogs);
#else
        // Elsewhere printer jobs go through libcups, with one LibCupsQueue owned by the print
        // service.
        return std::make_shared<QtPrintService>(std::make_shared<LibCupsQueue>(), dialogs);
#endif
    }
    if (name == u"preferences")
        return std::make_shared<QSettingsPreferences>();
    if (name == u"secure_store")
        return std::make_shared<KeychainSecureStore>();
    if (name == u"speech_recognition")
        return std::make_shared<UnavailableSpeechRecognition>();
    if (name == u"sqlite")
        return std::make_shared<QtSqliteDatabase>();
    if (name == u"url_launcher")
        return std::make_shared<QtUrlLauncher>();
    // macOS holds an IOKit power assertion; other systems use the Qt-based service.
    if (name == u"keep_awake") {
#ifdef Q_OS_MACOS
        return std::make_shared<MacKeepAwake>();
#else
        return std::make_shared<QtKeepAwake>();
#endif
    }
    // A name with no case here is registered with a null service.
    return nullptr;
}

} // namespace

void registerPlugins(PluginRegistry &registry, std::function<QWindow *()> window)
{
    // The preferences are registered after the services that use them: looked up at each dialog.
    const DialogHost dialogs{std::move(window), [&registry] { return registry.find<Preferences>(); }};
    for (const QString &name : PluginRegistry::documentedOrder())
        registry.registerService(name, hostService(name, dialogs));
}

} // namespace quelmar
