#pragma once

#include "platform/audio_player.h"

namespace quelmar {

/** @brief Audio playback over Qt Multimedia, from WAV data in memory. */
class QtAudioPlayer : public AudioPlayer
{
public:
    std::unique_ptr<AudioClip> createClip(QByteArray wav) override;
};

} // namespace quelmar
