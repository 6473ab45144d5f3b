#include "game/shell/VoiceCatalog.h"

namespace game {

std::vector<VoiceLine> voiceCatalog() {
    return {
        {"Velmora 1.mp3", "Isabella", "Welcome to Heartstrings!"},
        {"Velmora 2.mp3", "Olivia", "Hi there! Let's play Heartstrings!"},
        {"Velmora 3.mp3", "Sophia", "Hello! Welcome to Heartstrings!"},
    };
}

}  // namespace game
