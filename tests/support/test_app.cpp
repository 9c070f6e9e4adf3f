/*
 * Builds one test run of the app: a plugin registry filled in the registry's documented order,
 * with QSettings preferences in a temporary folder, an in-memory secure store and scripted
 * services, then an app context with a recording navigator and scripted dialogs. The folder and
 * secure store sit in a shared part, so a restarted run sees what an earlier one stored. Coroutine
 * tasks are awaited by spinning the event loop until a wrapper task ends, then rethrowing the
 * exception it caught. Alongside are a message handler that gathers warnings, a QML view host and
 * lookups over the visual item tree.
 */
#include "test_app.h"

#include "app/page_locator.h"
#include "core/barcode/barcode_settings.h"
#include "core/barcode/hardware_keyboard.h"
#include "core/voice/voice_qty_settings.h"
#include "frames.h"
#include "main/main.h"
#include "plugins/qsettings_preferences.h"
#include "scripted_image_picker.h"
#include "plugins/qt_sqlite_database.h"
#include "plugins/static_package_info.h"
#include "providers/app_state.h"
#include "scripted_file_saver.h"
#include "scripted_keep_awake.h"

#include <QGuiApplication>
#include <QMutex>
#include <QStandardPaths>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace quelmar {

// Lives as long as any run holding it, so a run made by restartedApp reuses the same settings
// folder and secret store.
struct TestApp::Shared {
    QTemporaryDir dir;
    std::shared_ptr<InMemorySecureStore> secrets = std::make_shared<InMemorySecureStore>();
};

TestApp::TestApp()
    : TestApp(std::make_shared<Shared>())
{
}

// build runs after m_shared is set, since it reads the folder and the secrets from it.
TestApp::TestApp(std::shared_ptr<Shared> shared)
    : m_shared(std::move(shared))
{
    build();
}

TestApp::~TestApp() = default;

void TestApp::build()
{
    // Process-wide settings start from their defaults in every run, whatever ran before.
    resetProcessSettings();
    // Caches and data of the code under test stay out of the user's folders.
    QStandardPaths::setTestModeEnabled(true);
    // The binding is initialised only when the process runs a GUI application.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        initialiseBinding();
    m_secrets = m_shared->secrets.get();
    // Each name the registry documents gets a service; the scripted ones are the members the
    // accessors hand out, so a test can script them, and any name not matched here gets a
    // placeholder.
    for (const QString &name : PluginRegistry::documentedOrder()) {
        if (name == u"preferences")
            m_registry.registerService(name, std::make_shared<QSettingsPreferences>(settingsPath()));
        else if (name == u"secure_store")
            m_registry.registerService(name, m_shared->secrets);
        else if (name == u"file_saver")
            m_registry.registerService(name, std::make_shared<ScriptedFileSaver>());
        else if (name == u"sqlite")
            m_registry.registerService(name, std::make_shared<QtSqliteDatabase>());
        else if (name == u"package_info")
            m_registry.registerService(name, std::make_shared<StaticPackageInfo>(QStringLiteral("1.2.3")));
        else if (name == u"image_picker")
            m_registry.registerService(name, m_imagePicker);
        else if (name == u"file_panels")
            m_registry.registerService(name, m_filePanels);
        else if (name == u"url_launcher")
            m_registry.registerService(name, m_urlLauncher);
        else if (name == u"printing")
            m_registry.registerService(name, m_printService);
        else if (name == u"keep_awake")
            m_registry.registerService(name, std::make_shared<ScriptedKeepAwake>());
        else
            m_registry.registerPlaceholder(name);
    }
    // The context is made only after every service is registered.
    m_context = std::make_unique<AppContext>(m_registry);
    m_navigator = new RecordingNavigator(m_context->state());
    m_context->setNavigator(m_navigator);
    // Counts restarts on the navigator itself; with the navigator as context object, the
    // connection ends when it is destroyed.
    QObject::connect(m_navigator, &Navigator::restarted, m_navigator, [nav = m_navigator] { ++nav->restarts; });
    m_dialogs = new ScriptedDialogs(m_navigator);
    m_context->setDialogs(m_dialogs);
}

void TestApp::resetProcessSettings()
{
    BarcodeSettings::wedgeEnabled = true;
    BarcodeSettings::hideSoftKeyboard = false;
    BarcodeSettings::stockCountMaxQty = 999;
    BarcodeSettings::autoAddOneQty = false;
    VoiceQtySettings::enabled = false;
    VoiceQtySettings::repeatQty = false;
    VoiceQtySettings::autoSave = false;
}

AppState &TestApp::state()
{
    return m_context->state();
}

QString TestApp::settingsPath() const
{
    return m_shared->dir.filePath(QStringLiteral("settings.ini"));
}

void TestApp::store(const QString &key, const QVariant &value)
{
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.setValue(key, value);
    // sync writes the value out at once, so preferences reading the same file see it.
    settings.sync();
}

QVariant TestApp::stored(const QString &key) const
{
    QSettings settings(settingsPath(), QSettings::IniFormat);
    return settings.value(key);
}

QByteArray TestApp::settingsFileText() const
{
    QFile file(settingsPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Catches anything the task throws into *error, so the driver always finishes and runToEnd can
// rethrow.
QCoro::Task<> TestApp::driveVoid(QCoro::Task<> task, std::exception_ptr *error)
{
    try {
        co_await std::move(task);
    } catch (...) {
        *error = std::current_exception();
    }
}

void TestApp::runToEnd(QCoro::Task<> driver, const std::exception_ptr &error)
{
    // QCoro's own waitFor never returns when the task throws.
    while (!driver.isReady())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // error refers to the exception_ptr the driver fills, so it is read only once the driver is
    // ready.
    if (error)
        std::rethrow_exception(error);
}

void TestApp::loadStoredState()
{
    await(quelmar::loadStoredState(*m_context));
}

std::unique_ptr<TestApp> TestApp::restartedApp() const
{
    // The private constructor takes the same shared part, so the new run reads what this one
    // stored.
    return std::unique_ptr<TestApp>(new TestApp(m_shared));
}

namespace {
// State shared with the static handler: the list being filled and the handler to pass messages on
// to, guarded by the mutex.
QMutex warningMutex;
QStringList *collected = nullptr;
QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    // Only warnings, criticals and fatals are kept; every message still goes on to the previous
    // handler.
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        QMutexLocker lock(&warningMutex);
        if (collected)
            collected->append(msg);
    }
    if (previousHandler)
        previousHandler(type, ctx, msg);
}
} // namespace

WarningGuard::WarningGuard()
{
    QMutexLocker lock(&warningMutex);
    collected = new QStringList;
    // The replaced handler is kept so the destructor can put it back and collect can forward to
    // it.
    m_previous = qInstallMessageHandler(collect);
    previousHandler = m_previous;
}

WarningGuard::~WarningGuard()
{
    // The old handler is restored before the list is freed.
    qInstallMessageHandler(m_previous);
    QMutexLocker lock(&warningMutex);
    delete collected;
    collected = nullptr;
}

QStringList WarningGuard::warnings() const
{
    QMutexLocker lock(&warningMutex);
    return collected ? *collected : QStringList();
}

void prepareView(QQuickView &view, AppContext &context, QSize size)
{
    // Lets the engine resolve imports from the application's Qt resources.
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    context.installInto(view.engine());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(size);
    // The view stands in for the application's main window, whose keys the scanner types.
    HardwareKeyboard::instance().setMainWindow(&view);
}

bool showAndDraw(QQuickView &view, QStringList &errors)
{
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        errors.append(QStringLiteral("the view was never exposed"));
        return false;
    }
    if (!drawn(view)) {
        errors.append(QStringLiteral("the view drew no frame"));
        return false;
    }
    return true;
}

QmlHost::QmlHost(AppContext &context, QSize size)
{
    prepareView(m_view, context, size);
}

QmlHost::~QmlHost() = default;

QQuickItem *QmlHost::load(const QString &viewName, const QVariantMap &props)
{
    // An unknown view name gives an empty URL; it is reported in errors instead of being loaded.
    const QUrl url = PageLocator::urlOf(viewName);
    if (url.isEmpty()) {
        m_errors.append(QStringLiteral("no view named ") + viewName);
        return nullptr;
    }
    // Initial properties are set before the source, so the root object is created with them.
    m_view.setInitialProperties(props);
    m_view.setSource(url);
    for (const auto &e : m_view.errors())
        m_errors.append(e.toString());
    // A failed load leaves no root object; its QML errors are already in m_errors.
    if (!m_view.rootObject() || !showAndDraw(m_view, m_errors))
        return nullptr;
    return m_view.rootObject();
}

void TestApp::settle(int ms)
{
    QTest::qWait(ms);
}

void QmlHost::settle(int ms)
{
    TestApp::settle(ms);
}

QImage QmlHost::grab()
{
    return m_view.grabWindow();
}

QQuickItem *findItem(QQuickItem *root, const QString &objectName)
{
    // Depth-first in child order: the root itself first, then each child's whole subtree, so the
    // first match in that order is returned.
    if (!root)
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &objectName)
{
    // The same pre-order walk, keeping every match, the root included.
    QList<QQuickItem *> found;
    if (!root)
        return found;
    if (root->objectName() == objectName)
        found.append(root);
    for (QQuickItem *child : root->childItems())
        found.append(itemsNamed(child, objectName));
    return found;
}

QPoint centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace quelmar
