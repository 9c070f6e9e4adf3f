/*
 * An exception that carries a service's error code, message and details. Its what() text is built
 * once, in the constructor, so the pointer it returns stays valid for as long as the exception
 * lives.
 */
#pragma once

#include <QString>

#include <exception>
#include <string>

namespace quelmar {

/** @brief Failure answered by a platform service: a code, a message and optional details. */
class PlatformException : public std::exception
{
public:
    // m_what reads m_code and m_message, which works only because both are declared before m_what.
    // Example: code "unavailable" with message "no output" gives "unavailable: no output".
    PlatformException(QString code, QString message, QString details = {})
        : m_code(std::move(code)), m_message(std::move(message)), m_details(std::move(details))
        , m_what((m_code + QStringLiteral(": ") + m_message).toStdString())
    {
    }

    static PlatformException notImplemented(const QString &service)
    {
        return PlatformException(QStringLiteral("not_implemented"),
                                 QStringLiteral("%1 is not implemented").arg(service));
    }

    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    const QString &details() const { return m_details; }
    bool isNotImplemented() const { return m_code == u"not_implemented"; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_code;
    QString m_message;
    QString m_details;
    std::string m_what;
};

} // namespace quelmar
