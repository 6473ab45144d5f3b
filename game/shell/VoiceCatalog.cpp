#include "game/shell/VoiceCatalog.h"

#include "game/story/StoryVoiceLines.h"

namespace game {

std::vector<VoiceLine> voiceCatalog()
{
    // The main screen's three greetings, then every line of the dialogue levels.
    std::vector<VoiceLine> lines{
        {"Velmora 1.mp3", "Isabella", "Welcome to Heartstrings!"},
        {"Velmora 2.mp3", "Olivia", "Hi there! Let's play Heartstrings!"},
        {"Velmora 3.mp3", "Sophia", "Hello! Welcome to Heartstrings!"},
    };
    for (VoiceLine& line : storyVoiceLines()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace game
