#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace quelmar {

class AppContext;

/** @brief Told when a sign-out could not be stored: the next start may find the user signed in. */
inline const QString signOutNotSavedMessage =
    QStringLiteral("บันทึกการออกจากระบบไม่ได้ เมื่อเปิดโปรแกรมครั้งหน้าอาจยังเข้าระบบอยู่ กรุณาออกจากระบบอีกครั้ง");

/** @brief Told when a choice or a sign-in could not be stored: it holds until the program closes. */
inline const QString settingsForTheRunMessage =
    QStringLiteral("บันทึกการตั้งค่าของโปรแกรมไม่ได้ ที่เลือกไว้ใช้ได้จนกว่าจะปิดโปรแกรม เมื่อเปิดโปรแกรมครั้งหน้าอาจต้องเลือกหรือเข้าระบบอีกครั้ง");

/** The alert of a store that failed: "แจ้งเตือน!" with the warning sign; returns once it has closed. */
QCoro::Task<> storeFailureAlert(AppContext &context, QString message);

/**
 * Awaits @p removal, the removal of the stored sign-in of a run that has already signed out;
 * when a part of it stays stored, logs the failure and tells the worker in an alert.
 */
QCoro::Task<> storeSignOut(AppContext &context, QCoro::Task<> removal);

} // namespace quelmar
