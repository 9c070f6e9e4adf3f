#include "main.h"

#include "app/app_context.h"
#include "app/focus_clearer.h"
#include "app/page_locator.h"
#include "app/qml_dialogs.h"
#include "app/stack_navigator.h"
#include "app/window_close_guard.h"
#include "core/barcode/hardware_keyboard.h"
#include "core/barcode/key_position.h"
#include "pictures/picture_decode_limit.h"
#include "platform/plugin_registry.h"
#include "theme/app_tokens.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTranslator>

#include <exception>

namespace quelmar {

namespace {

void loadFonts()
{
    const char *files[] = {"fonts/Prompt-Regular.ttf", "fonts/Prompt-Medium.ttf", "fonts/Prompt-SemiBold.ttf",
                           "fonts/Prompt-Bold.ttf", "icons/MaterialIcons-Regular.ttf",
                           "icons/MaterialIconsOutlined-Regular.otf"};
    for (const char *file : files) {
        if (QFontDatabase::addApplicationFont(QStringLiteral(":/assets/") + QLatin1String(file)) < 0)
            qDebug() << "font could not be loaded:" << file;
    }
    QFont font(QStringLiteral("Prompt"));
    font.setPixelSize(14);
    QGuiApplication::setFont(font);
}

/** The failure's own text, for the log only. */
QString describe(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("an exception that is no std::exception");
    }
}

/** Shows App in the window and starts the navigation; false when the view cannot be made. */
bool showRootView(QQuickView &window, AppContext &context, StackNavigator &navigator, QmlDialogs &dialogs)
{
    QQmlEngine *engine = window.engine();
    engine->addImportPath(QStringLiteral("qrc:/"));
    context.installInto(engine);
    window.setResizeMode(QQuickView::SizeRootObjectToView);
    window.setSource(PageLocator::urlOf(QStringLiteral("App")));
    if (!window.rootObject()) {
        qWarning() << "the root view could not be created:" << window.errors();
        return false;
    }
    navigator.attachView(window.rootObject());
    dialogs.attachView(window.rootObject());
    new FocusClearer(&window);
    context.closeGuard().watch(&window);
    navigator.start();
    return true;
}

void loadToolkitTranslations()
{
    static QTranslator translator;
    if (translator.load(QLocale(QLocale::Thai), QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

} // namespace

void initialiseBinding()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QLocale::setDefault(QLocale(QLocale::Thai, QLocale::Thailand));
    PictureDecodeLimit::apply();
    loadFonts();
    loadToolkitTranslations();
}

QCoro::Task<AppContext *> main(PluginRegistry &registry, QQuickView &window)
{
    initialiseBinding();
    // The scanner types into this window; keys of any other window are not scans.
    HardwareKeyboard::instance().setMainWindow(&window);
    // The keys of a scanner's burst are read through a US keymap, made before the first one.
    KeyPosition::prepare();

    auto *context = new AppContext(registry, &window);
    auto *navigator = new StackNavigator(context->state());
    context->setNavigator(navigator);
    auto *dialogs = new QmlDialogs(*navigator);
    context->setDialogs(dialogs);

    // Nobody awaits start-up: a failure past the per-record guards is logged and shown here,
    // over whatever the loads managed to set, instead of leaving a blank window.
    std::exception_ptr failure;
    try {
        co_await loadStoredState(*context);
    } catch (...) {
        failure = std::current_exception();
    }
    bool shown = false;
    try {
        shown = showRootView(window, *context, *navigator, *dialogs);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure) {
        qCritical() << "start-up failed:" << describe(failure);
        if (shown)
            dialogs->alert({QColor::fromRgba(AppTokens::danger), QStringLiteral("warning"), startupFailedMessage,
                            QStringLiteral("ผิดพลาด!")});
    }
    co_return context;
}

} // namespace quelmar
