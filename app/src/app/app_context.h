#pragma once

#include "app/navigator.h"
#include "providers/app_state.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace quelmar {

class ApiService;
class Clock;
class Dialogs;
class PluginRegistry;
class WifiApiService;
class WindowCloseGuard;

/**
 * @brief Everything one run shares: the state container, the platform services,
 * the navigator, the dialogs and the two HTTP clients.
 *
 * Start-up creates one; each test creates a fresh one. QML reaches it as the
 * singleton `AppContext` of the engine it was installed into.
 */
class AppContext : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(quelmar::AppState *state READ statePtr CONSTANT)
    Q_PROPERTY(quelmar::Navigator *navigator READ navigatorPtr NOTIFY navigatorChanged)

public:
    explicit AppContext(PluginRegistry &registry, QObject *parent = nullptr);
    ~AppContext() override;

    AppState &state() const { return *m_state; }
    PluginRegistry &registry() const { return m_registry; }
    Navigator &navigator() const;
    Dialogs &dialogs() const;
    WifiApiService &wifiApi() const { return *m_wifiApi; }
    ApiService &api() const { return *m_api; }
    /** The questions open pages ask before the window closes. */
    WindowCloseGuard &closeGuard() const { return *m_closeGuard; }
    /** The run's wall clock and steady clock (the system's unless a test installed its own). */
    Clock &clock() const { return *m_clock; }
    void setClock(std::unique_ptr<Clock> clock);

    /** Takes ownership. */
    void setNavigator(Navigator *navigator);
    void setDialogs(Dialogs *dialogs);

    AppState *statePtr() const { return m_state; }
    Navigator *navigatorPtr() const { return m_navigator; }

    /** Makes this the `AppContext` singleton of the engine and of every object it creates. */
    void installInto(QQmlEngine *engine);
    static AppContext *forEngine(const QQmlEngine *engine);
    /** The context of the engine that created a QML object; null outside QML. */
    static AppContext *of(const QObject *qmlObject);
    static AppContext *create(QQmlEngine *engine, QJSEngine *);

Q_SIGNALS:
    void navigatorChanged();

private:
    PluginRegistry &m_registry;
    AppState *m_state;
    WifiApiService *m_wifiApi;
    ApiService *m_api;
    WindowCloseGuard *m_closeGuard;
    std::unique_ptr<Clock> m_clock;
    Navigator *m_navigator = nullptr;
    Dialogs *m_dialogs = nullptr;
};

} // namespace quelmar
