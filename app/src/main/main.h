#pragma once

#include <qcoro/qcorotask.h>

class QQuickView;

namespace quelmar {

class AppContext;
class PluginRegistry;

/** @brief Default of the "cloud_api_endpoint" setting: the cloud API base address. */
inline constexpr const char *defaultCloudEndpoint = "https://api.quelmar.cloud/api/";

/**
 * @brief The library's entry: loads the stored state in its fixed order and shows App in the window.
 *
 * A stored record that cannot be decoded loads as none; the others load normally.
 * Completes with the run's context once the root view is shown.
 */
QCoro::Task<AppContext *> main(PluginRegistry &registry, QQuickView &window);

/** The start-up loads (steps 3 to 8), without the view: each awaited in order. */
QCoro::Task<> loadStoredState(AppContext &context);

/** Bundled fonts and the Thai locale, before any QML is loaded (the style comes from qtquickcontrols2.conf). */
void initialiseBinding();

} // namespace quelmar
