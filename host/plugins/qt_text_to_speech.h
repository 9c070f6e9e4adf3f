#pragma once

#include "platform/text_to_speech.h"

namespace quelmar {

/**
 * @brief Text-to-speech over Qt TextToSpeech. Without a speech engine every call fails
 * with "unavailable"; a language the engine lacks fails with "unsupported_language".
 */
class QtTextToSpeech : public TextToSpeech
{
public:
    std::unique_ptr<TextToSpeechVoice> createVoice() override;
};

} // namespace quelmar
