#pragma once

#include <QObject>

namespace quelmar {

/**
 * @brief The feedback hook that scanning screens call at scans, successes and failures.
 *
 * It is silent: every call returns at once and plays nothing. Screens call it at the right
 * moments so that a sound can be given to each later without touching them.
 */
class BeepPlayer : public QObject
{
    Q_OBJECT

public:
    static BeepPlayer &instance();

    /** Starts preparing the players; returns at once. */
    void prepare() {}
    void scan() {}
    void success() {}
    void failure() {}

private:
    BeepPlayer() = default;
};

} // namespace quelmar
