#pragma once
// The voice files of the dialogue levels, read from their script tables: the tables are the
// one source of the words every voice file says.
#include <vector>

#include "game/shell/VoiceCatalog.h"

namespace game {

// Every voice file of every dialogue level once, in story order, with its speaker and words.
std::vector<VoiceLine> storyVoiceLines();

}  // namespace game
