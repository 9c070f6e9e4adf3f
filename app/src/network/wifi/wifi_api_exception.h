#pragma once

#include <QString>

#include <exception>

namespace quelmar {

/** @brief A failed PC program operation; the message is shown to the user unchanged. */
class WifiApiException : public std::exception
{
public:
    explicit WifiApiException(QString message)
        : m_message(std::move(message))
        , m_what(m_message.toUtf8())
    {
    }

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

} // namespace quelmar
