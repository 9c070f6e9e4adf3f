#pragma once

#include "platform/platform_service.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace quelmar {

/** @brief One speaker: its own language, rate and speech in progress. Failures raise PlatformException. */
class TextToSpeechVoice
{
public:
    virtual ~TextToSpeechVoice() = default;

    /** A BCP 47 name such as "th-TH". */
    virtual QCoro::Task<> setLanguage(QString language) = 0;
    /** 0 slowest, 0.5 normal, 1 fastest. */
    virtual QCoro::Task<> setSpeechRate(double rate) = 0;
    virtual QCoro::Task<> speak(QString text) = 0;
    virtual QCoro::Task<> stop() = 0;
};

/** @brief Text-to-speech: makes speakers. */
class TextToSpeech : public PlatformService
{
public:
    static constexpr const char *serviceName = "text_to_speech";

    virtual std::unique_ptr<TextToSpeechVoice> createVoice() = 0;
};

} // namespace quelmar
