#pragma once

#include <QString>

#include <exception>

namespace quelmar {

/**
 * @brief A setting that a request needs could not be stored (a full disk, a read-only home), so
 * the request was not sent. Screens show its text as it is.
 */
class SettingsNotSaved : public std::exception
{
public:
    static inline const QString message =
        QStringLiteral("บันทึกการตั้งค่าของโปรแกรมไม่ได้ ยังไม่ได้ส่งข้อมูลให้เครื่องคอมพิวเตอร์ กรุณาลองใหม่อีกครั้ง");

    const QString &text() const { return message; }
    const char *what() const noexcept override { return "a setting the request needs could not be stored"; }
};

} // namespace quelmar
