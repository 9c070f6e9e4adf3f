/*
 * Builds the Wi-Fi screens' check alert and their failure texts. The alert is an AlertRequest with
 * the check accent and the info icon, awaited on the context's dialogs. A failure's text comes
 * either from the operation table or from the caught exception.
 */
#include "check_alert.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "config/settings_not_saved.h"
#include "network/wifi/wifi_api_exception.h"
#include "network/wifi/wifi_network_service.h"
#include "network/wifi/wifi_not_configured_exception.h"
#include "theme/app_tokens.h"

namespace quelmar {

QCoro::Task<> wifiCheckAlert(AppContext &context, QString message, QString title)
{
    AlertRequest request{QColor::fromRgba(AppTokens::checkRed), QStringLiteral("info"), message, title};
    co_await context.dialogs().alert(request);
}

CallFailure checkFailureOf(WifiOp op, QString title)
{
    return CallFailure{WifiNetworkService::failureTextOf(op), std::move(title)};
}

QString wifiFailureText(const std::exception_ptr &failure, const QString &fallback)
{
    try {
        // Rethrowing is how the exception's type is matched; any type other than the two named
        // ones yields the fallback.
        std::rethrow_exception(failure);
    } catch (const WifiApiException &e) {
        return e.message();
    } catch (const SettingsNotSaved &e) {
        return e.text(); // nothing went out: no failure of the PC program's to name
    } catch (...) {
        return fallback;
    }
}

} // namespace quelmar
