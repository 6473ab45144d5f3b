#pragma once

#include <string>
#include <vector>

namespace game {

// One spoken line as the asset build needs it: the voice file the game plays,
// who speaks it, the words to say and the seconds the voice must end within so that
// it stops with the typing and the talking mouth (0: no such limit, a greeting).
struct VoiceLine {
    std::string file, speaker, text;
    float seconds = 0;
};

std::vector<VoiceLine> voiceCatalog();

}  // namespace game
