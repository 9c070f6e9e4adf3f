/*
 * Plays WAV clips held in memory through Qt Multimedia. createClip throws a PlatformException when
 * the system lists no audio output. Otherwise it builds a clip that owns its bytes, a read-only
 * buffer over them and a player wired to both.
 */
#include "qt_audio_player.h"

#include "platform/platform_exception.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QMediaDevices>
#include <QMediaPlayer>

namespace quelmar {

namespace {

class QtAudioClip : public AudioClip
{
public:
    explicit QtAudioClip(QByteArray wav)
        : m_data(std::move(wav))
    {
        m_buffer.setData(m_data);
        m_buffer.open(QIODevice::ReadOnly);
        m_player.setAudioOutput(&m_output);
        // The URL only names the stream for the player. The bytes are read from m_buffer.
        m_player.setSourceDevice(&m_buffer, QUrl(QStringLiteral("clip.wav")));
    }

    void play() override
    {
        // Rewinding first lets the same clip be played again after it has finished.
        m_player.setPosition(0);
        m_player.play();
    }

private:
    // Declaration order matters here. The bytes outlive the buffer over them, and the player is
    // destroyed before the buffer and output it uses.
    QByteArray m_data;
    QBuffer m_buffer;
    QAudioOutput m_output;
    QMediaPlayer m_player;
};

} // namespace

std::unique_ptr<AudioClip> QtAudioPlayer::createClip(QByteArray wav)
{
    if (QMediaDevices::audioOutputs().isEmpty())
        throw PlatformException(QStringLiteral("unavailable"), QStringLiteral("no audio output"));
    return std::make_unique<QtAudioClip>(std::move(wav));
}

} // namespace quelmar
