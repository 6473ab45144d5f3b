// The built-in player's hands for level 5: it opens the gift box and drags each tool that is
// available from the tray over what it treats, one stroke at a time, until the girl smiles
// again; then it takes the next-level button.
#include <cmath>

#include "app/lib/Autoplay.h"
#include "app/lib/LevelPlayers.h"
#include "game/minigames/MakeupSpa.h"

namespace heartstrings {

namespace {

using game::MakeupSpa;
using engine::Vec2;
namespace makeup = game::makeup;

struct Stroke {
    Vec2 finger;     // where the stroke ends, in the level's own coordinates
    double seconds;  // one move a frame all the way
};

// Where the finger ends so that the held tool (or the shower's water) is on the spot.
Vec2 fingerFor(int tool, Vec2 spot)
{
    const Vec2 at = tool == makeup::Shower ? spot - makeup::kWaterLands : spot;
    return at - makeup::kAboveFinger;
}

// The first bubble the tool still has work on: no foam yet, foam, or water.
const engine::Sprite* nextBubble(const MakeupSpa& spa, int tool)
{
    for (const engine::Sprite* bubble : spa.bubbles) {
        const int o = bubble->opacity();
        if ((tool == makeup::Soap && o != 255) || (tool == makeup::Shower && o == 255) ||
            (tool == makeup::Towel && o > 0))
            return bubble;
    }
    return nullptr;
}

Stroke strokeFor(const MakeupSpa& spa, int tool)
{
    // Each stroke runs from the tray right across what the tool treats, so that most of its
    // moves count.
    switch (tool) {
    case makeup::Cream: return {fingerFor(tool, {600, 480}), 2.0};
    case makeup::Spray: return {fingerFor(tool, {480, 600}), 2.0};
    case makeup::Tissue: return {fingerFor(tool, {440, 470}), 3.0};
    case makeup::Paper: return {fingerFor(tool, {440, 460}), 3.0};
    case makeup::Comb: return {fingerFor(tool, {560, 640}), 2.0};
    default: break;
    }
    const engine::Sprite* bubble = nextBubble(spa, tool);
    const Vec2 spot = bubble ? bubble->position() : spa.facialMask->position();
    return {fingerFor(tool, spot), tool == makeup::Towel ? 1.5 : 0.6};
}

Vec2 onScreen(const MakeupSpa& spa, Vec2 inLevel) { return spa.convertToWorldSpace(inLevel); }

}  // namespace

void playMakeupSpa(Autoplay& player, engine::Node& screen)
{
    auto* spa = dynamic_cast<MakeupSpa*>(&screen);
    if (!spa || spa->menuButton->opacity() != 255 || player.playEnding(*spa)) return;
    if (player.inScene() < 2.0 || spa->background->numberOfRunningActions() > 0) return;
    // The gift box and the tools are taken once shown on the tray, not while they slide in.
    if (spa->giftBox->opacity() == 255 && player.onScreen(*spa->giftBox))
        return player.tap(onScreen(*spa, spa->giftBox->position()));
    for (int n = 0; n < makeup::kToolCount; ++n) {
        const engine::Sprite* tray = spa->tools[std::size_t(n)];
        if (tray->opacity() != makeup::kAvailable || !player.onScreen(*tray) || tray->numberOfRunningActions() > 0)
            continue;
        const Stroke stroke = strokeFor(*spa, n);
        return player.drag(onScreen(*spa, tray->position()), onScreen(*spa, stroke.finger), stroke.seconds);
    }
}

}  // namespace heartstrings
