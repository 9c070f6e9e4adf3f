#pragma once

#include "platform/speech_recognition.h"

namespace quelmar {

/** @brief The recogniser where the system offers none: never available, never listening. */
class UnavailableSpeechRecognition : public SpeechRecognition
{
public:
    QCoro::Task<bool> initialize(ErrorHandler onError) override;
    QCoro::Task<> listen(SpeechListenOptions options, ResultHandler onResult) override;
    QCoro::Task<> stop() override;
    bool isListening() const override { return false; }
};

} // namespace quelmar
