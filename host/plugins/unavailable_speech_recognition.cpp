/*
 * Reports no recogniser: initialize answers false without calling the error handler, listen throws
 * "unavailable", and stop does nothing.
 */
#include "unavailable_speech_recognition.h"

#include "platform/platform_exception.h"

namespace quelmar {

QCoro::Task<bool> UnavailableSpeechRecognition::initialize(ErrorHandler)
{
    co_return false;
}

QCoro::Task<> UnavailableSpeechRecognition::listen(SpeechListenOptions, ResultHandler)
{
    throw PlatformException(QStringLiteral("unavailable"),
                            QStringLiteral("speech recognition is not available on this system"));
    co_return;
}

QCoro::Task<> UnavailableSpeechRecognition::stop()
{
    co_return;
}

} // namespace quelmar
