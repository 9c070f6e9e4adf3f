/*
 * Gives the one BeepPlayer, made on first use and never deleted, so it outlasts every screen that
 * calls it.
 */
#include "beep_player.h"

namespace quelmar {

BeepPlayer &BeepPlayer::instance()
{
    static BeepPlayer *player = new BeepPlayer();
    return *player;
}

} // namespace quelmar
