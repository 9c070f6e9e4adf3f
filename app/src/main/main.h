#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class QQuickView;

namespace quelmar {

class AppContext;
class PluginRegistry;

/** @brief Shown when start-up fails outside the guard of each stored record. */
inline const QString startupFailedMessage = QStringLiteral("เริ่มโปรแกรมไม่สำเร็จ กรุณาปิดโปรแกรมแล้วเปิดใหม่อีกครั้ง");

/** @brief Default of the "cloud_api_endpoint" setting: the cloud API base address. */
inline constexpr const char *defaultCloudEndpoint = "https://api.quelmar.cloud/api/";

/**
 * @brief The library's entry: loads the stored state in its fixed order and shows App in the window.
 *
 * A stored record that cannot be decoded loads as none; the others load normally. Any other
 * failure is logged and shown in the alert (startupFailedMessage) over the root view.
 * Completes with the run's context once the root view is shown; it raises nothing.
 */
QCoro::Task<AppContext *> main(PluginRegistry &registry, QQuickView &window);

/** The start-up loads (steps 3 to 8), without the view: each awaited in order. */
QCoro::Task<> loadStoredState(AppContext &context);

/** Bundled fonts, the Thai locale and the picture decode limit, before any QML is loaded or picture read (the style
 *  comes from qtquickcontrols2.conf). */
void initialiseBinding();

} // namespace quelmar
