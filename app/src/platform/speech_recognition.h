#pragma once

#include "platform/platform_service.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace quelmar {

/** @brief One result of a listening round; partial results come before the final one. */
struct SpeechResult {
    QString recognizedWords;
    bool finalResult = false;
};

/** @brief How one listening round runs. */
struct SpeechListenOptions {
    enum class Mode { Dictation, Search, Confirmation };

    QString localeId;
    /** The round ends after this long without speech. */
    int pauseForMs = 3000;
    /** The round ends after this long in all. */
    int listenForMs = 30000;
    Mode mode = Mode::Confirmation;
};

/**
 * @brief The platform's one shared speech recogniser.
 *
 * `initialize` answers whether recognition can be used at all; errors that happen later,
 * while listening, go to its error handler as their message text.
 */
class SpeechRecognition : public PlatformService
{
public:
    static constexpr const char *serviceName = "speech_recognition";

    using ErrorHandler = std::function<void(const QString &message)>;
    using ResultHandler = std::function<void(const SpeechResult &result)>;

    virtual QCoro::Task<bool> initialize(ErrorHandler onError) = 0;
    /** Completes once listening has started; results go to `onResult` while the round runs. */
    virtual QCoro::Task<> listen(SpeechListenOptions options, ResultHandler onResult) = 0;
    virtual QCoro::Task<> stop() = 0;
    virtual bool isListening() const = 0;
};

} // namespace quelmar
