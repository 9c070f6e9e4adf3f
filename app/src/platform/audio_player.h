#pragma once

#include "platform/platform_service.h"

#include <QByteArray>

#include <memory>

namespace quelmar {

/** @brief One short sound held in memory. */
class AudioClip
{
public:
    virtual ~AudioClip() = default;
    /** Starts playing from the beginning and returns at once. */
    virtual void play() = 0;
};

/** @brief Audio playback. */
class AudioPlayer : public PlatformService
{
public:
    static constexpr const char *serviceName = "audio";

    /** A clip of WAV data; raises PlatformException "unavailable" when there is no audio output. */
    virtual std::unique_ptr<AudioClip> createClip(QByteArray wav) = 0;
};

} // namespace quelmar
