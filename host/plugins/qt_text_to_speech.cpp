/*
 * Gives out voices over Qt's QTextToSpeech, each with its own engine. Every call but stop goes
 * through ready(), so a missing or failed engine throws "unavailable" instead of staying silent.
 */
#include "qt_text_to_speech.h"

#include "platform/platform_exception.h"

#include <QLocale>
#include <QPointer>
#include <QTextToSpeech>

#include <qcoro/qcorosignal.h>

namespace quelmar {

namespace {

class QtVoice : public TextToSpeechVoice
{
public:
    QtVoice()
    {
        // No engine at all: the voice stays without one and answers "unavailable".
        if (!QTextToSpeech::availableEngines().isEmpty())
            m_speech = new QTextToSpeech();
    }
    ~QtVoice() override { delete m_speech; }

    QCoro::Task<> setLanguage(QString language) override
    {
        QTextToSpeech &speech = ready();
        const QLocale locale(language);
        // Checked before setLocale, so an unknown language fails with unsupported_language and the
        // current locale is left unchanged.
        if (!speech.availableLocales().contains(locale))
            throw PlatformException(QStringLiteral("unsupported_language"),
                                    QStringLiteral("no voice for ") + language);
        speech.setLocale(locale);
        co_return;
    }

    // For example, 0.75 becomes 0.5, and 1.2 would give 1.4, which is clamped to 1.
    QCoro::Task<> setSpeechRate(double rate) override
    {
        // Ours runs 0..1 with 0.5 normal; Qt runs -1..1 with 0 normal.
        ready().setRate(qBound(-1.0, rate * 2.0 - 1.0, 1.0));
        co_return;
    }

    QCoro::Task<> speak(QString text) override
    {
        // say returns at once, so the task completes before the speaking ends.
        ready().say(text);
        co_return;
    }

    QCoro::Task<> stop() override
    {
        // stop skips ready(): with no engine nothing is speaking, so it succeeds quietly.
        if (m_speech)
            m_speech->stop();
        co_return;
    }

private:
    QTextToSpeech &ready()
    {
        if (!m_speech || m_speech->state() == QTextToSpeech::Error)
            throw PlatformException(QStringLiteral("unavailable"), QStringLiteral("no text-to-speech engine"));
        return *m_speech;
    }

    QTextToSpeech *m_speech = nullptr;
};

} // namespace

std::unique_ptr<TextToSpeechVoice> QtTextToSpeech::createVoice()
{
    return std::make_unique<QtVoice>();
}

} // namespace quelmar
