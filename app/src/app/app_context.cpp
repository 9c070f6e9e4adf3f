/*
 * Holds the run's shared services and hands them to QML through a property stored on the engine.
 * The constructor creates the state, both HTTP clients and the close guard as QObject children,
 * along with the system clock. The navigator and the dialogs are installed later with setNavigator
 * and setDialogs, and their accessors throw until then. installInto stores the context on an
 * engine, and forEngine, of and create read it back from there.
 */
#include "app_context.h"

#include "app/clock.h"
#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/window_close_guard.h"
#include "network/api_service.h"
#include "network/wifi/wifi_api_service.h"
#include "providers/app_state.h"

#include <QJSEngine>
#include <QQmlEngine>

#include <stdexcept>

namespace quelmar {

namespace {
// The dynamic property of the QQmlEngine that holds the context; installInto writes it and
// forEngine reads it back.
constexpr const char *engineProperty = "_quelmarAppContext";
}

AppContext::AppContext(PluginRegistry &registry, QObject *parent)
    : QObject(parent)
    , m_registry(registry)
    , m_state(new AppState(this))
    , m_wifiApi(new WifiApiService(this))
    , m_api(new ApiService(this))
    , m_closeGuard(new WindowCloseGuard(this))
    , m_clock(std::make_unique<SystemClock>())
{
}

AppContext::~AppContext() = default;

Navigator &AppContext::navigator() const
{
    if (!m_navigator)
        throw std::logic_error("no navigator installed");
    return *m_navigator;
}

Dialogs &AppContext::dialogs() const
{
    if (!m_dialogs)
        throw std::logic_error("no dialogs installed");
    return *m_dialogs;
}

void AppContext::setNavigator(Navigator *navigator)
{
    // Any navigator installed before is deleted here, so a reference taken earlier from
    // navigator() no longer refers to a live object.
    delete m_navigator;
    m_navigator = navigator;
    // Reparenting makes the context delete the navigator when the context is destroyed.
    m_navigator->setParent(this);
    Q_EMIT navigatorChanged();
}

void AppContext::setClock(std::unique_ptr<Clock> clock)
{
    m_clock = std::move(clock);
}

void AppContext::setDialogs(Dialogs *dialogs)
{
    delete m_dialogs;
    m_dialogs = dialogs;
    m_dialogs->setParent(this);
}

void AppContext::installInto(QQmlEngine *engine)
{
    engine->setProperty(engineProperty, QVariant::fromValue(static_cast<QObject *>(this)));
}

AppContext *AppContext::forEngine(const QQmlEngine *engine)
{
    if (!engine)
        return nullptr;
    return qobject_cast<AppContext *>(engine->property(engineProperty).value<QObject *>());
}

AppContext *AppContext::of(const QObject *qmlObject)
{
    return forEngine(qmlEngine(qmlObject));
}

// The QML engine calls this for the singleton. It creates nothing: it returns the context
// installInto stored, or null when none was installed. CppOwnership keeps the JavaScript garbage
// collector from deleting it.
AppContext *AppContext::create(QQmlEngine *engine, QJSEngine *)
{
    AppContext *context = forEngine(engine);
    if (context)
        QJSEngine::setObjectOwnership(context, QJSEngine::CppOwnership);
    return context;
}

} // namespace quelmar
