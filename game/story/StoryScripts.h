#pragma once
// The scripts of the seven dialogue levels, row by row, as data: the levels play them and
// the asset build speaks their voice files from them.
#include <span>

#include "game/story/ChatRow.h"
#include "game/story/ScriptRow.h"

namespace game {

struct LevelScript {
    std::span<const ScriptRow> rows;
    // The bubble's place for each speaker.
    std::span<const SpeakerSpot> spots;
};

LevelScript firstDayScript();       // level 1
LevelScript classViewScript();      // level 2
std::span<const ChatRow> chatViewScript();  // level 3, the phone chat
LevelScript giftViewScript();       // level 4
LevelScript goTogetherScript();     // level 8
LevelScript inRestaurantScript();   // level 9
LevelScript outReataurantScript();  // level 10

// The spoken scripts in story order.
std::span<const LevelScript> spokenScripts();

}  // namespace game
