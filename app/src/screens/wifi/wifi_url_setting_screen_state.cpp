#include "wifi_url_setting_screen_state.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "app/navigator.h"
#include "config/wifi_config.h"
#include "network/wifi/wifi_api_service.h"
#include "network/wifi/wifi_network_service.h"
#include "providers/app_state.h"
#include "screens/wifi/wifi_check_alert.h"

#include <QDebug>
#include <QPointer>

namespace quelmar {

namespace {

/** Puts the LAN client back on the address it had, unless the trial address was kept. */
class BindingRestorer
{
public:
    BindingRestorer(WifiApiService &api, QString previous) : m_api(api), m_previous(std::move(previous)) {}
    ~BindingRestorer() { restore(); }
    void keep() { m_done = true; }
    void restore()
    {
        if (m_done)
            return;
        m_done = true;
        if (!m_previous.isEmpty())
            m_api.setBaseUrl(m_previous);
    }

private:
    WifiApiService &m_api;
    QString m_previous;
    bool m_done = false;
};

bool hasWebScheme(const QString &address)
{
    return address.startsWith(u"http://", Qt::CaseInsensitive) || address.startsWith(u"https://", Qt::CaseInsensitive);
}

} // namespace

void WifiUrlSettingScreenState::opened()
{
    setAddress(context().state().wifiServerUrl().value_or(QString()));
}

void WifiUrlSettingScreenState::setAddress(const QString &address)
{
    if (m_address == address)
        return;
    m_address = address;
    Q_EMIT addressChanged();
}

void WifiUrlSettingScreenState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QCoro::Task<> WifiUrlSettingScreenState::_saveAndTest()
{
    QPointer self(this);
    AppContext &context = this->context();
    const QString address = m_address.trimmed();
    if (address.isEmpty()) {
        co_await wifiCheckAlert(context, emptyMessage);
        co_return;
    }
    if (!hasWebScheme(address)) {
        co_await wifiCheckAlert(context, schemeMessage);
        co_return;
    }
    setBusy(true);

    WifiApiService &api = context.wifiApi();
    // Every way out that does not store the address puts the client back where it was,
    // also when the page closes during the test.
    BindingRestorer restorer(api, api.baseUrl());
    api.setBaseUrl(address);
    const bool answered = co_await WifiNetworkService(api).testConnection();
    if (!self)
        co_return;
    setBusy(false);

    if (!answered) {
        restorer.restore();
        co_await wifiCheckAlert(context, failedMessage);
        co_return;
    }
    bool stored = true;
    try {
        co_await WifiConfig::setServerUrl(context, address);
    } catch (const std::exception &e) {
        qDebug() << "storing the PC address failed:" << e.what();
        stored = false;
    }
    if (!stored) {
        restorer.restore();
        if (self)
            co_await wifiCheckAlert(context, storeFailedMessage);
        co_return;
    }
    restorer.keep();
    if (!self)
        co_return;
    context.dialogs().snackBar(savedMessage, 4000);
    context.navigator().restart();
}

QCoro::Task<> WifiUrlSettingScreenState::_scanQr()
{
    QPointer self(this);
    const QVariant result = co_await context().navigator().push(QStringLiteral("ScannerCameraScreen"));
    if (!self)
        co_return;
    const QString code = result.toString().trimmed();
    if (!code.isEmpty())
        setAddress(code);
}

} // namespace quelmar
