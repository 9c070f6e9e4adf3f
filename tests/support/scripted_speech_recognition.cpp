/*
 * The recogniser keeps every round's result handler, so say() can reach any round, including
 * earlier ones. The error handler from the latest initialize() is the one failWith() calls. Each
 * RecordingVoice shares its log and failing lists with the service that made it, so every voice
 * writes into one log and checks one list.
 */
#include "scripted_speech_recognition.h"

#include "platform/platform_exception.h"

namespace quelmar {

QCoro::Task<bool> ScriptedSpeechRecognition::initialize(ErrorHandler onError)
{
    ++initializeCalls;
    // The handler is kept before the failure check, so failWith() still reaches it after a failed
    // initialize().
    m_onError = std::move(onError);
    if (failInitialize)
        throw PlatformException(QStringLiteral("init_failed"), QStringLiteral("recogniser broke"));
    co_return available;
}

QCoro::Task<> ScriptedSpeechRecognition::listen(SpeechListenOptions options, ResultHandler onResult)
{
    rounds.append(options);
    m_handlers.append(std::move(onResult));
    listening = true;
    co_return;
}

QCoro::Task<> ScriptedSpeechRecognition::stop()
{
    ++stopCalls;
    listening = false;
    co_return;
}

void ScriptedSpeechRecognition::say(const QString &words, bool isFinal, int round)
{
    // -1 picks the latest round, for example index 2 after three listen() calls. With no rounds,
    // or an index out of range, the call is ignored.
    const int index = round < 0 ? int(m_handlers.size()) - 1 : round;
    if (index < 0 || index >= m_handlers.size())
        return;
    // Only a final result in the latest round stops listening; a late final result for an earlier
    // round leaves it on.
    if (isFinal && index == m_handlers.size() - 1)
        listening = false;
    m_handlers[index](SpeechResult{words, isFinal});
}

void ScriptedSpeechRecognition::failWith(const QString &message)
{
    // Before any initialize() there is no handler, so nothing happens.
    if (m_onError)
        m_onError(message);
}

namespace {

class RecordingVoice : public TextToSpeechVoice
{
public:
    RecordingVoice(std::shared_ptr<QStringList> log, std::shared_ptr<QStringList> failing)
        : m_log(std::move(log)), m_failing(std::move(failing))
    {
    }

    QCoro::Task<> setLanguage(QString language) override { co_await record(QStringLiteral("language"), language); }
    QCoro::Task<> setSpeechRate(double rate) override { co_await record(QStringLiteral("rate"), QString::number(rate)); }
    QCoro::Task<> speak(QString text) override { co_await record(QStringLiteral("speak"), text); }
    QCoro::Task<> stop() override { co_await record(QStringLiteral("stop"), {}); }

private:
    QCoro::Task<> record(QString call, QString arg)
    {
        // The failure check comes before logging, so a failing call leaves no entry in the log.
        if (m_failing->contains(call))
            throw PlatformException(QStringLiteral("unavailable"), call + QStringLiteral(" failed"));
        // An empty argument logs just the call's name, as in "stop"; otherwise the name and
        // argument are joined by a space, as in "speak 12".
        m_log->append(arg.isEmpty() ? call : call + u' ' + arg);
        co_return;
    }

    std::shared_ptr<QStringList> m_log;
    std::shared_ptr<QStringList> m_failing;
};

} // namespace

std::unique_ptr<TextToSpeechVoice> RecordingTextToSpeech::createVoice()
{
    // The voice gets the service's shared lists, so later changes to `failing` reach voices that
    // already exist.
    return std::make_unique<RecordingVoice>(log, failing);
}

} // namespace quelmar
