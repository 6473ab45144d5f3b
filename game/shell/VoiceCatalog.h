#pragma once

#include <string>
#include <vector>

namespace game {

// One spoken line as the asset build needs it: the voice file the game plays,
// who speaks it and the words to say.
struct VoiceLine {
    std::string file, speaker, text;
};

std::vector<VoiceLine> voiceCatalog();

}  // namespace game
