#include "change_mode_button_state.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/sign_out_store.h"
#include "config/wifi_config.h"
#include "theme/app_tokens.h"

#include <QPointer>

namespace quelmar {

void ChangeModeButtonState::press()
{
    pressed();
}

QCoro::Task<> ChangeModeButtonState::pressed()
{
    QPointer self(this);
    AppContext &context = this->context();
    ConfirmRequest request{QColor::fromRgba(AppTokens::ink), QStringLiteral("swap_horiz"), confirmMessage};
    const bool yes = co_await context.dialogs().confirm(request);
    if (!yes || !self)
        co_return;
    const bool stored = co_await WifiConfig::setAppMode(context, std::nullopt);
    // The carts go only with a switch that lasts: one the settings refuse holds for the run, and
    // whatever was chosen in the carts is still there when the worker comes back to Wi-Fi.
    if (stored)
        WifiConfig::clearCarts(context);
    if (!self)
        co_return;
    if (!stored) {
        co_await storeFailureAlert(context, settingsForTheRunMessage);
        if (!self)
            co_return;
    }
    context.navigator().restart();
}

} // namespace quelmar
