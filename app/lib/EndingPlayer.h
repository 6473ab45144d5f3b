#pragma once
// The end of a mini-game as the built-in player sees it, the same in every level built on the
// level base: once the next-level button pulses, the level counts as played, and after a
// person's look at the ending the player takes the button.
#include "app/lib/Autoplay.h"
#include "game/shell/LevelLayer.h"

namespace heartstrings {

// True from the ending on: the level's own player then has nothing left to do.
bool playEnding(Autoplay& player, const game::LevelLayer& level);

}  // namespace heartstrings
