#pragma once

#include <QString>

#include <exception>

namespace quelmar {

/** @brief An operation called before any PC address was bound. */
class WifiNotConfiguredException : public std::exception
{
public:
    static QString text() { return QStringLiteral("ยังไม่ได้ตั้งค่าการเชื่อมต่อคอมพิวเตอร์"); }
    const char *what() const noexcept override;
};

} // namespace quelmar
