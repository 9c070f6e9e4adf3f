#pragma once

#include <QObject>

namespace quelmar {

/**
 * @brief The feedback hook that scanning screens call at scans, successes and failures.
 *
 * It is silent: every call returns at once and plays nothing. Screens call it at the right
 * moments so that a sound can be given to each later without touching them; played() tells of
 * each call.
 */
class BeepPlayer : public QObject
{
    Q_OBJECT

public:
    enum class Sound { scan, success, failure };
    Q_ENUM(Sound)

    static BeepPlayer &instance();

    /** Starts preparing the players; returns at once. */
    void prepare() {}
    void scan() { Q_EMIT played(Sound::scan); }
    void success() { Q_EMIT played(Sound::success); }
    void failure() { Q_EMIT played(Sound::failure); }

Q_SIGNALS:
    void played(quelmar::BeepPlayer::Sound sound);

private:
    BeepPlayer() = default;
};

} // namespace quelmar
