#include "app/lib/EndingPlayer.h"

namespace heartstrings {

namespace {

// A person looks at the end for a moment before going on.
constexpr double kEndingPause = 2.5;

}  // namespace

bool playEnding(Autoplay& player, const game::LevelLayer& level)
{
    if (level.backButton->numberOfRunningActions() == 0) return false;
    // The moment the level ended. A level made later may reuse the address: an ending from
    // before this scene is not its own.
    static const void* endedIn = nullptr;
    static double endedAt = 0;
    if (endedIn != &level || endedAt < player.clock() - player.inScene()) {
        endedIn = &level;
        endedAt = player.clock();
        player.levelEnded(level.levelNumber());
    }
    if (player.clock() - endedAt >= kEndingPause)
        player.tap(level.convertToWorldSpace(level.backButton->position()));
    return true;
}

}  // namespace heartstrings
