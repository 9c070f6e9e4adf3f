#pragma once

#include "app/app_context.h"
#include "in_memory_secure_store.h"
#include "platform/plugin_registry.h"
#include "recording_navigator.h"
#include "scripted_dialogs.h"
#include "scripted_file_panels.h"
#include "scripted_image_picker.h"
#include "scripted_print_service.h"
#include "scripted_url_launcher.h"

#include <QQuickItem>
#include <QQuickView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>

namespace quelmar {

class QSettingsPreferences;

/**
 * @brief A fresh run for one test: real QSettings in a temporary folder, an in-memory secure
 * store, scripted dialogs and a recording navigator.
 */
class TestApp
{
public:
    TestApp();
    ~TestApp();

    AppContext &context() { return *m_context; }
    AppState &state();
    RecordingNavigator &navigator() { return *m_navigator; }
    ScriptedDialogs &dialogs() { return *m_dialogs; }
    InMemorySecureStore &secrets() { return *m_secrets; }
    PluginRegistry &registry() { return m_registry; }
    ScriptedImagePicker &imagePicker() { return *m_imagePicker; }
    ScriptedPrintService &printService() { return *m_printService; }
    ScriptedFilePanels &filePanels() { return *m_filePanels; }
    ScriptedUrlLauncher &urlLauncher() { return *m_urlLauncher; }

    /** The INI file behind the preferences, for seeding and inspecting what is stored. */
    QString settingsPath() const;
    /** Writes a stored setting directly, as an earlier run would have. */
    void store(const QString &key, const QVariant &value);
    /** Reads the settings file as it is on disk. */
    QVariant stored(const QString &key) const;
    QByteArray settingsFileText() const;

    /** The process-wide scanner and voice settings back to their defaults (every run starts so). */
    static void resetProcessSettings();

    /**
     * Runs the event loop for @p ms. Only for a check that something does NOT happen (no
     * request, no dialog, no save): there is no event to wait for, so a short bounded wait is the
     * check itself. Anything that should happen is waited for with QTRY_* or a signal spy.
     */
    static void settle(int ms);

    /** Runs the start-up loads into this run's state. */
    void loadStoredState();

    /** A fresh run over the same settings file and secure store (a restart of the app). */
    std::unique_ptr<TestApp> restartedApp() const;

    /** Awaits a task on the event loop; its exception is rethrown here. */
    template<class T>
    static T await(QCoro::Task<T> task)
    {
        std::optional<T> result;
        std::exception_ptr error;
        runToEnd(drive(std::move(task), &result, &error), error);
        return std::move(*result);
    }
    static void await(QCoro::Task<> task)
    {
        std::exception_ptr error;
        runToEnd(driveVoid(std::move(task), &error), error);
    }

private:
    template<class T>
    static QCoro::Task<> drive(QCoro::Task<T> task, std::optional<T> *result, std::exception_ptr *error)
    {
        try {
            *result = co_await std::move(task);
        } catch (...) {
            *error = std::current_exception();
        }
    }
    static QCoro::Task<> driveVoid(QCoro::Task<> task, std::exception_ptr *error);
    /** Spins the event loop until the driver finished, then rethrows the task's failure. */
    static void runToEnd(QCoro::Task<> driver, const std::exception_ptr &error);

    struct Shared;
    explicit TestApp(std::shared_ptr<Shared> shared);
    void build();

    std::shared_ptr<Shared> m_shared;
    PluginRegistry m_registry;
    std::unique_ptr<AppContext> m_context;
    RecordingNavigator *m_navigator = nullptr;
    ScriptedDialogs *m_dialogs = nullptr;
    InMemorySecureStore *m_secrets = nullptr;
    std::shared_ptr<ScriptedImagePicker> m_imagePicker = std::make_shared<ScriptedImagePicker>();
    std::shared_ptr<ScriptedPrintService> m_printService = std::make_shared<ScriptedPrintService>();
    std::shared_ptr<ScriptedFilePanels> m_filePanels = std::make_shared<ScriptedFilePanels>();
    std::shared_ptr<ScriptedUrlLauncher> m_urlLauncher = std::make_shared<ScriptedUrlLauncher>();
};

/** @brief Collects QML warnings (and Qt warnings) while it lives. */
class WarningGuard
{
public:
    WarningGuard();
    ~WarningGuard();
    QStringList warnings() const;

private:
    QtMessageHandler m_previous;
};

/** Makes a view show the module's views on a run's context, as the application's main window. */
void prepareView(QQuickView &view, AppContext &context, QSize size);

/**
 * Shows @p view and waits until it is exposed and has drawn a frame; false (with the reason in
 * @p errors) when it did not within five seconds.
 */
bool showAndDraw(QQuickView &view, QStringList &errors);

/** @brief A QML view created offscreen on a run's context, of the module's views by name (QmlScene: from QML text). */
class QmlHost
{
public:
    explicit QmlHost(AppContext &context, QSize size = {420, 800});
    ~QmlHost();

    /**
     * Creates a view of the module by its name with initial properties and shows it; returns once
     * the window is exposed and has drawn its first frame (the view laid out). Null on error.
     */
    QQuickItem *load(const QString &viewName, const QVariantMap &props = {});
    QQuickView &view() { return m_view; }
    QStringList errors() const { return m_errors; }
    /**
     * TestApp::settle: only for a check that something does NOT happen. What should happen is
     * waited for (QTRY_*, a signal spy, drawn(), transitionsEnded()).
     */
    void settle(int ms = 50);
    QImage grab();

    template<class T = QQuickItem>
    T *find(const QString &objectName) const
    {
        return m_view.rootObject() ? m_view.rootObject()->findChild<T *>(objectName) : nullptr;
    }

protected:
    QQuickView m_view;
    QStringList m_errors;
};

/** An item by object name among the visual children (view delegates have no QObject parent). */
QQuickItem *findItem(QQuickItem *root, const QString &objectName);

/** Every item named @p objectName among the visual descendants of @p root. */
QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &objectName);

/** Centre of an item in window coordinates. */
QPoint centreOf(const QQuickItem *item);

} // namespace quelmar
