// The built-in player of level 6: it takes each tool as it comes to rest and drags it to its
// target's hint marker as a person would, waits out the hammer's blows, and at the end takes
// the next button.
#include "app/lib/Autoplay.h"
#include "app/lib/LevelPlayers.h"
#include "game/minigames/ScootyBreaking.h"

namespace heartstrings {

namespace {

using game::ScootyBreaking;

constexpr double kDragSeconds = 0.6;
constexpr engine::Vec2 kDustbinMarker{263, 642};

engine::Vec2 onScreen(const ScootyBreaking& level, engine::Vec2 inLayer) { return level.convertToWorldSpace(inLayer); }

// Free to be taken (or, for a hammer after a blow, to be moved on): resting, not flying, and
// shown: the dustbin waits at rest off the canvas until the pin has done its work.
bool ready(const Autoplay& player, const engine::Sprite* tool, std::uint8_t state)
{
    return tool->opacity() == state && tool->numberOfRunningActions() == 0 && player.onScreen(*tool);
}

// The next intact target of the hammer, as its hint marker stands, or none.
const engine::Sprite* hammerTarget(const ScootyBreaking& level)
{
    if (level.headLight->tag() != ScootyBreaking::kBrokenTag) return level.headLight;
    if (!level.scratches[2]->isVisible()) return level.scratches[2];
    if (!level.scratches[1]->isVisible()) return level.scratches[1];
    return nullptr;
}

void useTool(Autoplay& player, const ScootyBreaking& level)
{
    engine::Sprite* hammer = level.tools[ScootyBreaking::kHammer];
    engine::Sprite* pin = level.tools[ScootyBreaking::kPin];
    engine::Sprite* dustbin = level.tools[ScootyBreaking::kDustbin];
    // After a blow the hammer stays in the hand: a new touch anywhere moves it on.
    const bool hammerFree =
        ready(player, hammer, ScootyBreaking::kAtRest) || ready(player, hammer, ScootyBreaking::kHeld);
    if (hammerFree) {
        if (const engine::Sprite* target = hammerTarget(level))
            player.drag(onScreen(level, hammer->position()), onScreen(level, level.partInLayer(target)), kDragSeconds);
    } else if (ready(player, pin, ScootyBreaking::kAtRest) && hammer->opacity() == ScootyBreaking::kHammerDone) {
        player.drag(onScreen(level, pin->position()), onScreen(level, level.partInLayer(level.flatTyre)), kDragSeconds);
    } else if (ready(player, dustbin, ScootyBreaking::kAtRest) && pin->opacity() == ScootyBreaking::kStuck) {
        player.drag(onScreen(level, dustbin->position()), onScreen(level, kDustbinMarker), kDragSeconds);
    }
}

}  // namespace

void playScootyBreaking(Autoplay& player, engine::Node& screen)
{
    auto* level = dynamic_cast<ScootyBreaking*>(&screen);
    if (!level || level->menuButton->opacity() != 255 || player.playEnding(*level)) return;
    // Touches are taken from 2 s on, and not during a blow.
    if (!level->touchListener || !level->touchListener->isEnabled()) return;
    useTool(player, *level);
}

}  // namespace heartstrings
