#pragma once

#include "platform/package_info.h"

namespace quelmar {

/** @brief The version set by the build (CMake's project version). */
class StaticPackageInfo : public PackageInfo
{
public:
    explicit StaticPackageInfo(QString version = QStringLiteral(QUELMAR_VERSION)) : m_version(std::move(version)) {}
    // A copy: QCoro's return_value moves from an lvalue, so `co_return m_version` would empty it.
    QCoro::Task<QString> version() override { co_return QString(m_version); }

private:
    QString m_version;
};

} // namespace quelmar
