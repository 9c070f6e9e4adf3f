#pragma once

#include <QString>

#include <exception>

namespace quelmar {

class HttpException;

/** @brief The texts of the cloud road's failures, of the same kind as the PC link's. */
struct CloudFailureTexts {
    static inline const QString connectFailed =
        QStringLiteral("เชื่อมต่อระบบคลาวด์ไม่ได้\nตรวจสอบการเชื่อมต่ออินเทอร์เน็ตแล้วลองใหม่อีกครั้ง");
    static inline const QString tooSlow = QStringLiteral("ระบบคลาวด์ตอบกลับช้าเกินไป กรุณาลองใหม่อีกครั้ง");
    static inline const QString badCertificate = QStringLiteral("ใบรับรองความปลอดภัยของระบบคลาวด์ใช้ไม่ได้");
    /** Followed by " (status)" when the answer carries one. */
    static inline const QString badResponse = QStringLiteral("ระบบคลาวด์ตอบกลับผิดพลาด");
    static inline const QString unreadable = QStringLiteral("รูปแบบข้อมูลจากระบบคลาวด์ไม่ถูกต้อง");
};

/** The text of a transport failure by its kind; @p fallback for a cancelled or unknown one. */
QString cloudTransportText(const HttpException &failure, const QString &fallback);

/**
 * The text shown for a failure of a cloud call: the cloud API's refusal as its text form
 * ("Exception: " and the message), a transport failure or an unreadable answer in Thai by its
 * kind, and @p fallback for anything else (a refusal without a message too). The technical
 * detail goes to the log only.
 */
QString cloudFailureText(const std::exception_ptr &failure, const QString &fallback);

} // namespace quelmar
