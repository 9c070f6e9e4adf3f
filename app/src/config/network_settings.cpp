/*
 * Reads the stored network settings in turn and hands each raw text to the service that owns it:
 * the cloud client's time-out and deadline, the Wi-Fi client's deadline and the picture cache's
 * size bound.
 */
#include "network_settings.h"

#include "app/app_context.h"
#include "config/store_access.h"
#include "network/api_service.h"
#include "network/wifi/wifi_api_service.h"
#include "pictures/network_image_cache.h"
#include "platform/preferences.h"

namespace quelmar {

QCoro::Task<> NetworkSettings::load(AppContext &context)
{
    Preferences &preferences = preferencesOf(context);
    // A request that never completes must not leave a screen busy for ever.
    context.api().applyTimeoutSetting(co_await preferences.getString(ApiService::timeoutSettingKey));
    // Each read is awaited before the next, so a read that throws leaves the later settings
    // unapplied.
    context.api().applyDeadlineSetting(co_await preferences.getString(ApiService::deadlineSettingKey));
    context.wifiApi().applyDeadlineSetting(co_await preferences.getString(WifiApiService::deadlineSettingKey));
    NetworkImageCache::of(context).applySizeSetting(co_await preferences.getString(NetworkImageCache::sizeSettingKey));
}

} // namespace quelmar
