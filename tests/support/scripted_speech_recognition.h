#pragma once

#include "platform/speech_recognition.h"
#include "platform/text_to_speech.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace quelmar {

/**
 * @brief A recogniser driven by the test: it answers `initialize` with `available`, keeps
 * the handler of every listening round, and lets the test say words into any round, the
 * way a late result of an earlier round can still arrive.
 */
class ScriptedSpeechRecognition : public SpeechRecognition
{
public:
    QCoro::Task<bool> initialize(ErrorHandler onError) override;
    QCoro::Task<> listen(SpeechListenOptions options, ResultHandler onResult) override;
    QCoro::Task<> stop() override;
    bool isListening() const override { return listening; }

    /** Hands a result to a round's handler (-1: the latest round). */
    void say(const QString &words, bool isFinal = true, int round = -1);
    void failWith(const QString &message);

    bool available = true;
    bool failInitialize = false;
    bool listening = false;
    int initializeCalls = 0;
    int stopCalls = 0;
    QList<SpeechListenOptions> rounds;

private:
    ErrorHandler m_onError;
    QList<ResultHandler> m_handlers;
};

/** @brief A text-to-speech service whose voices write what they are asked into one log. */
class RecordingTextToSpeech : public TextToSpeech
{
public:
    std::unique_ptr<TextToSpeechVoice> createVoice() override;

    /** "language th-TH", "rate 0.5", "speak 12", "stop". */
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    /** Calls whose name is listed fail. */
    std::shared_ptr<QStringList> failing = std::make_shared<QStringList>();
};

} // namespace quelmar
