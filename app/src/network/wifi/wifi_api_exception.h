#pragma once

#include <QString>

#include <exception>

namespace quelmar {

/**
 * @brief A failed PC program operation; the message is shown to the user unchanged.
 *
 * The outcome says what the failure tells of the work the request asked for. Only a refusal the
 * PC program wrote itself, or a request that never reached it, says the work was not done;
 * after a request that went out whole and got no answer, or an answer that does not read, the
 * PC program may have carried it out.
 */
class WifiApiException : public std::exception
{
public:
    enum class Outcome {
        /** Nothing reached the PC program, or it answered with a refusal of its own. */
        notDone,
        /** The request went out whole and no answer came (a receive time-out, the connection
         *  broken after it): the PC program may still be working on it. */
        unanswered,
        /** The PC program answered, but not with a readable success or refusal (a 5xx status, a
         *  body that does not read, an answer broken off): it may have done the work. */
        unreadable,
    };

    explicit WifiApiException(QString message, Outcome outcome = Outcome::notDone)
        : m_message(std::move(message))
        , m_what(m_message.toUtf8())
        , m_outcome(outcome)
    {
    }

    const QString &message() const { return m_message; }
    Outcome outcome() const { return m_outcome; }
    bool isUnanswered() const { return m_outcome == Outcome::unanswered; }
    /** Whether the PC program may have done the work all the same. */
    bool mayHaveActed() const { return m_outcome != Outcome::notDone; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
    Outcome m_outcome = Outcome::notDone;
};

} // namespace quelmar
