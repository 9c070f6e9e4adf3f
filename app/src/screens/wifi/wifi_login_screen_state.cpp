/*
 * Drives the Wi-Fi sign-in page: it keeps the typed user code and password, derives a four-state
 * status block from the stored PC address and the latest connection test, and signs in. Opening
 * the page starts a test and re-emits pillChanged whenever the stored address changes. pill() is
 * the single source for the icon, title, subtitle and colour getters. Tapping the block either
 * opens the address setting, after which a new test runs, or repeats the test. _login checks the
 * address, user code and password in that order, signs in through a guarded _signIn, then replaces
 * the navigation stack with the warehouse choice.
 */
#include "wifi_login_screen_state.h"

#include "app/app_context.h"
#include "app/navigator.h"
#include "app/sign_out_store.h"
#include "config/wifi_config.h"
#include "network/wifi/wifi_api_service.h"
#include "network/wifi/wifi_network_service.h"
#include "providers/app_state.h"
#include "app/check_alert.h"
#include "theme/app_tokens.h"

#include <QPointer>

namespace quelmar {

void WifiLoginScreenState::opened()
{
    // An address change only re-emits pillChanged. No new test starts here, so m_connected keeps
    // the answer of the last test until another one runs.
    connect(&context().state(), &AppState::wifiServerUrlChanged, this, &WifiLoginScreenState::pillChanged);
    _checkConnection();
}

void WifiLoginScreenState::setUserCode(const QString &text)
{
    // Equal text returns early, so a binding that writes the same value back emits nothing.
    if (m_userCode == text)
        return;
    m_userCode = text;
    Q_EMIT userCodeChanged();
}

void WifiLoginScreenState::setPassword(const QString &text)
{
    if (m_password == text)
        return;
    m_password = text;
    Q_EMIT passwordChanged();
}

QString WifiLoginScreenState::storedAddress() const
{
    // Without a context the address counts as empty, which makes pill() report notConfigured.
    return hasContext() ? context().state().wifiServerUrl().value_or(QString()) : QString();
}

WifiLoginScreenState::Pill WifiLoginScreenState::pill() const
{
    if (storedAddress().isEmpty())
        return Pill::notConfigured;
    // m_connected stays empty until a first test finishes, so an address that has never been
    // tested shows as testing rather than failed.
    if (m_testing || !m_connected)
        return Pill::testing;
    return *m_connected ? Pill::connected : Pill::failed;
}

QString WifiLoginScreenState::pillIcon() const
{
    switch (pill()) {
    case Pill::notConfigured: return QStringLiteral("settings_ethernet");
    case Pill::testing: return QStringLiteral("sync");
    case Pill::connected: return QStringLiteral("check_circle_outline");
    case Pill::failed: return QStringLiteral("refresh");
    }
    // Only reached for a value outside the four enum cases; it gives an empty icon name.
    return {};
}

QString WifiLoginScreenState::pillTitle() const
{
    // Once an address is stored, the title is the address itself in the testing, connected and
    // failed states alike.
    return pill() == Pill::notConfigured ? QStringLiteral("ยังไม่ได้ตั้งค่าการเชื่อมต่อ!") : storedAddress();
}

QString WifiLoginScreenState::pillSubtitle() const
{
    switch (pill()) {
    case Pill::notConfigured: return QStringLiteral("แตะเพื่อตั้งค่าการเชื่อมต่อ");
    case Pill::testing: return QStringLiteral("กำลังเชื่อมต่อ...");
    case Pill::connected: return QStringLiteral("เชื่อมต่อสำเร็จ");
    case Pill::failed: return QStringLiteral("แตะเพื่อลองเชื่อมต่อใหม่");
    }
    return {};
}

QColor WifiLoginScreenState::pillColor() const
{
    switch (pill()) {
    case Pill::testing: return QColor::fromRgba(AppTokens::muted);
    case Pill::connected: return QColor::fromRgba(AppTokens::success);
    // notConfigured and failed share the danger colour and differ only in icon and text.
    case Pill::notConfigured:
    case Pill::failed: return QColor::fromRgba(AppTokens::danger);
    }
    return {};
}

void WifiLoginScreenState::tapPill()
{
    if (pill() == Pill::notConfigured)
        _openUrlSetting();
    else
        _checkConnection();
}

QCoro::Task<> WifiLoginScreenState::_checkConnection()
{
    QPointer self(this);
    // With no address there is nothing to test, and pill() already reports notConfigured.
    if (storedAddress().isEmpty())
        co_return;
    // The block shows the answer of the test started last.
    const int round = ++m_testRound;
    m_testing = true;
    Q_EMIT pillChanged();
    const bool answered = co_await WifiNetworkService(context().wifiApi()).testConnection();
    // self becomes null if the page was destroyed during the test, so its members are not touched
    // then.
    if (!self || round != m_testRound)
        co_return;
    m_connected = answered;
    m_testing = false;
    Q_EMIT pillChanged();
}

QCoro::Task<> WifiLoginScreenState::_openUrlSetting()
{
    QPointer self(this);
    QVariantMap args;
    args[QStringLiteral("showChangeMode")] = false;
    // Waits for the setting page to close, then tests whatever address is stored by then.
    co_await context().navigator().push(QStringLiteral("WifiUrlSettingScreen"), args);
    if (!self)
        co_return;
    co_await _checkConnection();
}

QCoro::Task<> WifiLoginScreenState::_login()
{
    QPointer self(this);
    AppContext &context = this->context();
    // Each check shows its own alert and stops, so only the first missing input is reported.
    if (storedAddress().isEmpty()) {
        co_await wifiCheckAlert(context, noServerMessage);
        co_return;
    }
    // Trimming means a user code of spaces only counts as empty.
    const QString userCode = m_userCode.trimmed();
    if (userCode.isEmpty()) {
        co_await wifiCheckAlert(context, noUserMessage);
        // The focus request goes out only after the alert closes, and only while the page still
        // exists.
        if (self)
            Q_EMIT focusUserCodeRequested();
        co_return;
    }
    const QString password = m_password; // sent exactly as typed
    if (password.isEmpty()) {
        co_await wifiCheckAlert(context, noPasswordMessage);
        if (self)
            Q_EMIT focusPasswordRequested();
        co_return;
    }
    CallFailure failure = checkFailureOf(WifiOp::login);
    failure.busyUnderAlert = true; // the form stays covered until the alert closes
    const std::optional<bool> stored = co_await guarded(_signIn(userCode, password), failure);
    // An empty optional means the sign-in or the storing did not complete; the page stays where it
    // is.
    if (!stored)
        co_return;
    // A sign-in the settings refuse holds for the run; the worker learns that first.
    if (!*stored) {
        co_await storeFailureAlert(context, settingsForTheRunMessage);
        // After the run-only alert, the page moves on only if it still exists and is shown.
        if (!self || !isShown())
            co_return;
    }
    // Both the stored case and the run-only case end here.
    context.navigator().replaceAll(QStringLiteral("WifiSelectWarehouseScreen"));
}

QCoro::Task<bool> WifiLoginScreenState::_signIn(QString userCode, QString password)
{
    AppContext &context = this->context();
    // The user is stored whatever the page does meanwhile.
    WifiUserModel user = co_await WifiNetworkService(context.wifiApi()).login(userCode, password);
    // setUser's answer becomes the result: false means the settings refused the sign-in, which
    // _login turns into the run-only alert.
    co_return co_await WifiConfig::setUser(context, std::move(user));
}

} // namespace quelmar
