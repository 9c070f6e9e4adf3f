/*
 * Loads the saved settings and sign-in records into the run's AppState and API service, each step
 * awaited before the next. The cloud endpoint, network settings and owed secret removals are not
 * guarded, so their errors leave this coroutine. Each later record goes through loadOrNone, which
 * logs a std::exception and resets that record's state to none. The beep player is readied last.
 */
#include "main.h"

#include "app/app_context.h"
#include "config/config.h"
#include "config/network_settings.h"
#include "config/owed_secret_removals.h"
#include "config/wifi_config.h"
#include "core/barcode/barcode_settings.h"
#include "core/sound/beep_player.h"
#include "core/voice/voice_qty_settings.h"
#include "network/api_service.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
#include "providers/app_state.h"

#include <QDebug>

#include <exception>
#include <functional>

namespace quelmar {

namespace {

const QString cloudEndpointKey = QStringLiteral("cloud_api_endpoint");

/** A stored record that cannot be read must not stop start-up: it loads as none. */
QCoro::Task<> loadOrNone(const char *what, std::function<QCoro::Task<>()> load, std::function<void()> none)
{
    // Only std::exception and types derived from it are caught. An error raised while the awaited
    // task runs surfaces at this co_await.
    try {
        co_await load();
    } catch (const std::exception &e) {
        qDebug() << "stored" << what << "could not be read:" << e.what();
        none();
    }
}

} // namespace

QCoro::Task<> loadStoredState(AppContext &context)
{
    AppState &state = context.state();

    // The cloud endpoint is our setting, with a default.
    const auto endpoint = co_await context.registry().service<Preferences>().getString(cloudEndpointKey);
    // A blank or whitespace-only stored value falls back: "   " trims to empty and gives
    // defaultCloudEndpoint.
    const QString baseUrl = endpoint && !endpoint->trimmed().isEmpty() ? endpoint->trimmed()
                                                                       : QString::fromLatin1(defaultCloudEndpoint);
    state.setBaseUrl(baseUrl);
    // The state and the API are set from the same value, so they never disagree.
    context.api().setBaseUrl(baseUrl);
    co_await NetworkSettings::load(context);

    // Secrets that a sign-out could not remove go before any sign-in is read.
    co_await OwedSecretRemovals::settle(context);

    // The lambdas copy this pointer, so the context must stay alive until the last load finishes.
    AppContext *ctx = &context;
    co_await loadOrNone(
        "company record", [ctx] { return Config::loadCompanyRegister(*ctx); },
        [ctx] { ctx->state().setRegisterCompany(std::nullopt); });
    co_await loadOrNone(
        "cloud user", [ctx] { return Config::loadUserSignedIn(*ctx); },
        [ctx] {
            // Clearing the token together with the login keeps the API from holding a token for a
            // user the state no longer has.
            ctx->api().setAuthToken(std::nullopt);
            ctx->state().setUserLogin(std::nullopt);
        });
    co_await loadOrNone(
        "cloud warehouse", [ctx] { return Config::loadWarehouseActive(*ctx); },
        [ctx] { ctx->state().setWarehouse(std::nullopt); });
    co_await loadOrNone(
        "mode", [ctx] { return WifiConfig::loadAppMode(*ctx); }, [ctx] { ctx->state().setAppMode(std::nullopt); });
    co_await loadOrNone(
        "PC address", [ctx] { return WifiConfig::loadServerUrl(*ctx); },
        [ctx] { ctx->state().setWifiServerUrl(std::nullopt); });
    co_await loadOrNone(
        "Wi-Fi user", [ctx] { return WifiConfig::loadUser(*ctx); },
        [ctx] { ctx->state().setWifiUser(std::nullopt); });
    co_await loadOrNone(
        "Wi-Fi warehouse", [ctx] { return WifiConfig::loadWarehouse(*ctx); },
        [ctx] { ctx->state().setWifiWarehouse(std::nullopt); });
    // The fallbacks here are empty: a bad scanner or voice record is only logged.
    co_await loadOrNone(
        "scanner settings", [ctx] { return BarcodeSettings::load(ctx->registry()); }, [] {});
    co_await loadOrNone(
        "voice settings", [ctx] { return VoiceQtySettings::load(ctx->registry()); }, [] {});

    // This line is reached only when every step above returned or fell back.
    BeepPlayer::instance().prepare();
}

} // namespace quelmar
