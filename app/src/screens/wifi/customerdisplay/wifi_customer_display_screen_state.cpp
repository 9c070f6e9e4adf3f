#include "wifi_customer_display_screen_state.h"

#include "app/app_context.h"
#include "app/navigator.h"
#include "network/wifi/pc_version_gate.h"
#include "network/wifi/wifi_network_service.h"
#include "platform/keep_awake.h"
#include "platform/plugin_registry.h"

#include <QDebug>
#include <QGuiApplication>
#include <QPointer>

namespace quelmar {

namespace {

/** Fire and forget: a display that cannot be kept awake still shows the sale. */
QCoro::Task<> switchKeepAwake(const PluginRegistry &registry, bool on)
{
    try {
        co_await registry.service<KeepAwake>().setKeepAwake(on);
    } catch (const std::exception &e) {
        qDebug() << "keep-awake not switched:" << e.what();
    }
}

} // namespace

WifiCustomerDisplayScreenState::WifiCustomerDisplayScreenState(QObject *parent)
    : ScreenState(parent)
{
    m_timer.setInterval(std::chrono::seconds(1));
    connect(&m_timer, &QTimer::timeout, this, [this] { _poll(); });
}

WifiCustomerDisplayScreenState::~WifiCustomerDisplayScreenState()
{
    // Closed by its button, the version gate or the back action: lifecycle notices end with
    // this object; a poll in flight finishes and finds the screen gone.
    _stopPolling();
    if (hasContext())
        switchKeepAwake(context().registry(), false);
}

void WifiCustomerDisplayScreenState::opened()
{
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this,
                &WifiCustomerDisplayScreenState::_applicationStateChanged);
    }
    switchKeepAwake(context().registry(), true);
    _startPolling();
}

void WifiCustomerDisplayScreenState::close()
{
    if (hasContext())
        context().navigator().pop();
}

void WifiCustomerDisplayScreenState::_startPolling()
{
    if (m_refused)
        return; // a PC program too old for the display is not asked again, even after a resume
    m_timer.start();
    _poll();
}

void WifiCustomerDisplayScreenState::_stopPolling()
{
    m_timer.stop();
}

void WifiCustomerDisplayScreenState::_applicationStateChanged(Qt::ApplicationState applicationState)
{
    // On a desktop an unfocused window is still in front of the customer: only a hidden or
    // suspended application counts as not in the foreground.
    const bool background = applicationState == Qt::ApplicationHidden || applicationState == Qt::ApplicationSuspended;
    if (background) {
        m_inBackground = true;
        _stopPolling();
        return;
    }
    if (!m_inBackground)
        return; // focus moved between windows: the poll goes on
    m_inBackground = false;
    // The PC program sends the whole state again; the snapshot shown stays until then.
    m_lastVersion = 0;
    setFailures(0);
    Q_EMIT redrawn();
    _startPolling();
}

QCoro::Task<> WifiCustomerDisplayScreenState::_poll()
{
    if (m_inFlight || !hasContext())
        co_return; // at most one request outstanding: this tick is skipped
    m_inFlight = true;
    QPointer self(this);
    AppContext &context = this->context();
    const qint64 version = m_lastVersion;

    std::optional<WifiCdsPollResult> answer;
    QString failureText;
    try {
        answer = co_await WifiNetworkService(context.wifiApi()).customerDisplayGetState(version);
    } catch (const std::exception &e) {
        failureText = QString::fromUtf8(e.what());
    } catch (...) {
        failureText = QStringLiteral("unknown failure");
    }
    if (!self)
        co_return;
    if (!isShown()) {
        // A display that is closing shows nothing more, not even the version refusal.
        m_inFlight = false;
        co_return;
    }

    if (!answer) {
        if (m_failures == 0) // once a run of failures, not every second
            qDebug() << "customer display poll failed:" << failureText;
        setFailures(m_failures + 1); // never shown as a message; only the mark after three in a row
        m_inFlight = false;
        Q_EMIT redrawn();
        co_return;
    }

    if (!m_versionTested) {
        m_versionTested = true;
        if (!PcVersionGate::isSupported(answer->pcVersion)) {
            m_refused = true;
            _stopPolling();
            co_await PcVersionGate::showRequireUpdate(context.dialogs());
            if (!self)
                co_return;
            m_inFlight = false;
            if (isCurrent())
                context.navigator().pop();
            co_return;
        }
    }

    setFailures(0);
    // A PC program may report a change with the very snapshot shown: it is dropped here, so the
    // view is handed nothing new.
    if (answer->changed && answer->snapshot && !(snapshot() && *snapshot() == *answer->snapshot)) {
        WifiCdsSnapshotObject *replaced = m_shown;
        m_shown = new WifiCdsSnapshotObject(std::move(*answer->snapshot), this);
        m_lastVersion = m_shown->snapshot().version;
        Q_EMIT snapshotChanged();
        if (replaced)
            replaced->deleteLater(); // the view has its own copy; a binding may still hold it this pass
    }
    m_inFlight = false;
    Q_EMIT redrawn();
}

void WifiCustomerDisplayScreenState::setFailures(int failures)
{
    const bool wasDisconnected = disconnected();
    m_failures = failures;
    if (disconnected() != wasDisconnected)
        Q_EMIT disconnectedChanged();
}

} // namespace quelmar
