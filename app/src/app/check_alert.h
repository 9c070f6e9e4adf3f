#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace quelmar {

class AppContext;

/**
 * @brief The check alert of the Wi-Fi screens: red A200 accent, filled information icon,
 * title "ตรวจสอบ" (list screens' load failures use "ตรวจสอบ!"). Returns when it has closed.
 */
QCoro::Task<> wifiCheckAlert(AppContext &context, QString message, QString title = QStringLiteral("ตรวจสอบ"));

/** The text a Wi-Fi screen shows for a failure: the PC link's own text, else the fallback. */
QString wifiFailureText(const std::exception_ptr &failure, const QString &fallback);

} // namespace quelmar
