#include "change_mode_button_state.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "app/navigator.h"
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
    WifiConfig::clearCarts(context);
    co_await WifiConfig::setAppMode(context, std::nullopt);
    if (!self)
        co_return;
    context.navigator().restart();
}

} // namespace quelmar
