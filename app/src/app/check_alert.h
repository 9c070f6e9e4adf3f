#pragma once

#include "app/screen_state.h"
#include "network/wifi/wifi_operation.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace quelmar {

class AppContext;

/**
 * @brief The check alert of the Wi-Fi screens: red A200 accent, filled information icon,
 * title "ตรวจสอบ" (list screens' load failures use "ตรวจสอบ!"). Returns when it has closed.
 */
QCoro::Task<> wifiCheckAlert(AppContext &context, QString message, QString title = QStringLiteral("ตรวจสอบ"));

/**
 * How a Wi-Fi screen reports a failed call of @p op: the check alert with the operation's own
 * text for a failure that carries none (the text is written once, in the operation table).
 */
CallFailure checkFailureOf(WifiOp op, QString title = QStringLiteral("ตรวจสอบ"));

/** The text a Wi-Fi screen shows for a failure: the PC link's own text, else the fallback. */
QString wifiFailureText(const std::exception_ptr &failure, const QString &fallback);

} // namespace quelmar
