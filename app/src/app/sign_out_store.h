#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace quelmar {

class AppContext;

/** @brief Told when a sign-out could not be stored: the next start may find the user signed in. */
inline const QString signOutNotSavedMessage =
    QStringLiteral("บันทึกการออกจากระบบไม่ได้ เมื่อเปิดโปรแกรมครั้งหน้าอาจยังเข้าระบบอยู่ กรุณาออกจากระบบอีกครั้ง");

/**
 * Awaits @p removal, the removal of the stored sign-in of a run that has already signed out;
 * when a part of it stays stored, logs the failure and tells the worker in an alert.
 */
QCoro::Task<> storeSignOut(AppContext &context, QCoro::Task<> removal);

} // namespace quelmar
