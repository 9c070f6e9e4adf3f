#pragma once

#include <QString>

#include <exception>

namespace quelmar {

/**
 * @brief A failed PC program operation; the message is shown to the user unchanged.
 *
 * `unanswered` marks a request that went out whole but whose answer never came (a receive
 * time-out, or the connection broken after it): unlike a refused connection, the PC program
 * may have carried it out.
 */
class WifiApiException : public std::exception
{
public:
    explicit WifiApiException(QString message, bool unanswered = false)
        : m_message(std::move(message))
        , m_what(m_message.toUtf8())
        , m_unanswered(unanswered)
    {
    }

    const QString &message() const { return m_message; }
    bool isUnanswered() const { return m_unanswered; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
    bool m_unanswered = false;
};

} // namespace quelmar
