#include "app/lib/LevelPlayers.h"

namespace heartstrings {

void playScootyBreaking(Autoplay& player, engine::Node& screen);
void playScootyRepair(Autoplay& player, engine::Node& screen);
void playMakeupSpa(Autoplay& player, engine::Node& screen);

namespace {
struct Entry {
    const char* scene;
    LevelPlayer player;
};

// One line a mini-game: its scene's class name and its player.
constexpr Entry kPlayers[] = {
    {"ScootyBreaking", &playScootyBreaking},
    {"ScootyRepair", &playScootyRepair},
    {"MakeupSpa", &playMakeupSpa},
};
}  // namespace

LevelPlayer levelPlayerFor(const std::string& sceneName)
{
    for (const Entry& entry : kPlayers)
        if (entry.player && sceneName == entry.scene) return entry.player;
    return nullptr;
}

}  // namespace heartstrings
