// Audio playback from memory: a clip plays without blocking, or the service says why it cannot.
#include "test_app.h"

#include "plugins/qt_audio_player.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QtEndian>
#include <QtTest>

using namespace quelmar;

namespace {

/** 40 ms of a 880 Hz tone, 16-bit mono PCM in a WAV container. */
QByteArray shortTone()
{
    const int rate = 22050;
    // 22050 / 25 = 882 samples, which is 40 ms.
    const int samples = rate / 25;
    // Two bytes per 16-bit sample.
    QByteArray pcm(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i) {
        const auto v = qint16(std::sin(2 * M_PI * 880 * i / rate) * 8000);
        qToLittleEndian(v, pcm.data() + i * 2);
    }
    QByteArray wav;
    const auto u32 = [&wav](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    const auto u16 = [&wav](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    wav.append("RIFF");
    // The RIFF size is the 36 header bytes that follow this field, plus the sample data.
    u32(36 + quint32(pcm.size()));
    wav.append("WAVEfmt ");
    u32(16);
    // PCM format, then one channel; the byte rate is rate × 2 and the block size is 2, which fits
    // 16-bit mono.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(quint32(pcm.size()));
    wav.append(pcm);
    return wav;
}

} // namespace

class AudioPlayerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clipPlaysWithoutBlockingOrFailsClearly();
};

void AudioPlayerTest::clipPlaysWithoutBlockingOrFailsClearly()
{
    QtAudioPlayer player;
    // With no audio output, createClip is expected to throw PlatformException with code
    // "unavailable" instead of returning a clip.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        try {
            player.createClip(shortTone());
            QFAIL("a clip was made without any audio output");
        } catch (const PlatformException &e) {
            QCOMPARE(e.code(), QStringLiteral("unavailable"));
        }
        return;
    }
    auto clip = player.createClip(shortTone());
    QElapsedTimer timer;
    timer.start();
    clip->play();
    clip->play();
    // Two plays of a 40 ms clip return within 50 ms, so play does not wait for the sound to end.
    QVERIFY(timer.elapsed() < 50);
}

QTEST_MAIN(AudioPlayerTest)
#include "tst_audio_player.moc"
