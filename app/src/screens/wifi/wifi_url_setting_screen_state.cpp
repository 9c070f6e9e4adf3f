#include "wifi_url_setting_screen_state.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/sign_out_store.h"
#include "config/wifi_config.h"
#include "network/wifi/wifi_api_service.h"
#include "network/wifi/wifi_network_service.h"
#include "providers/app_state.h"
#include "app/check_alert.h"

#include "network/http_client.h"

#include <QPointer>

namespace quelmar {

namespace {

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

WifiUrlSettingScreenState::~WifiUrlSettingScreenState()
{
    // A probe still out is given up once this state is gone (not from inside its destructor).
    if (HttpCancelToken *probe = m_probe) {
        probe->setParent(nullptr);
        QMetaObject::invokeMethod(
            probe, [probe] {
                probe->cancel();
                probe->deleteLater();
            },
            Qt::QueuedConnection);
    }
    _endTrial();
}

void WifiUrlSettingScreenState::closing()
{
    // The probe of an address that was not stored stops with the page, and the link goes back
    // to the stored address before the page beneath tests it again.
    if (m_probe)
        m_probe->cancel();
    _endTrial();
}

void WifiUrlSettingScreenState::_endTrial()
{
    if (!m_trialActive)
        return;
    m_trialActive = false;
    if (m_api && !m_previousAddress.isEmpty())
        m_api->setBaseUrl(m_previousAddress);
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
    // Every way out that does not store the address puts the client back where it was,
    // also when the page closes during the test.
    WifiApiService &api = context.wifiApi();
    m_api = &api;
    m_previousAddress = api.baseUrl();
    m_trialActive = true;
    api.setBaseUrl(address);
    auto *probe = new HttpCancelToken(this);
    m_probe = probe;
    const CallFailure failure{failedMessage};
    const std::optional<bool> answered = co_await guarded(WifiNetworkService(api).testConnection(probe), failure);
    if (!self)
        co_return;
    probe->deleteLater();
    if (!answered) {
        _endTrial(); // the page closed during the test
        co_return;
    }
    if (!*answered) {
        _endTrial();
        co_await wifiCheckAlert(context, failedMessage);
        co_return;
    }
    // An address that answered is the run's from here on, also when the settings refuse it.
    const bool stored = co_await WifiConfig::setServerUrl(context, address);
    if (!self)
        co_return;
    m_trialActive = false;
    if (!isShown())
        co_return;
    if (!stored) {
        co_await storeFailureAlert(context, settingsForTheRunMessage);
        if (!self || !isShown())
            co_return;
    }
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
