// The built-in player's hands for level 7: it reads the task from the scooter's sprites and
// does it with real drags and taps, as a person would: the dust remover over every patch
// left, the torch with its flame over every scratch, five strokes of the pump, a tap on the
// headlight, every piece dragged home, and the last tap that switches the light on.
#include "app/lib/Autoplay.h"
#include "app/lib/LevelPlayers.h"
#include "game/minigames/ScootyRepair.h"
#include "game/minigames/ScootyRepairTables.h"

namespace heartstrings {

namespace {

namespace sr = game::scooty_repair;
using engine::Vec2;

// Slow enough strokes that a tool lingers over its target for the moves it needs.
constexpr double kRubSeconds = 2.0, kPieceSeconds = 0.5;

struct Hands {
    Autoplay& player;
    game::ScootyRepair& level;

    Vec2 onScreen(Vec2 layerPoint) const { return level.convertToWorldSpace(layerPoint); }
    void drag(Vec2 from, Vec2 to, double seconds) { player.drag(onScreen(from), onScreen(to), seconds); }
    void tap(Vec2 layerPoint) { player.tap(onScreen(layerPoint)); }

    bool atRest(int tool, Vec2 rest) const
    {
        const engine::Sprite* t = level.tools[std::size_t(tool)];
        return t->position() == rest && t->opacity() == sr::kAtRest && t->numberOfRunningActions() == 0;
    }
    // The first mark still there, or 0.
    template <std::size_t N>
    static int firstLeft(const std::array<engine::Sprite*, N>& marks, int count)
    {
        for (int i = 1; i <= count; ++i)
            if (marks[std::size_t(i)]->opacity() != 0) return i;
        return 0;
    }

    bool wipeDust()
    {
        const int patch = firstLeft(level.dust, sr::kDustPatches);
        const Vec2 rest = level.restAt[sr::DustRemover];
        if (!patch || !atRest(sr::DustRemover, rest)) return false;
        drag(rest, level.partInLayer(level.dust[std::size_t(patch)]), kRubSeconds);
        return true;
    }
    bool burnScratches()
    {
        const int scratch = firstLeft(level.scratches, sr::kScratches);
        const Vec2 rest = level.restAt[sr::ScratchRemover];
        if (!scratch || !atRest(sr::ScratchRemover, rest)) return false;
        // The finger goes where the flame's point lands on the scratch.
        const Vec2 flamePoint = level.convertToNodeSpace(level.flame->convertToWorldSpace(sr::kBurningPoint));
        const Vec2 grip = level.tools[sr::ScratchRemover]->position() - flamePoint;
        drag(rest, level.partInLayer(level.scratches[std::size_t(scratch)]) + grip, kRubSeconds);
        return true;
    }
    bool pump()
    {
        if (level.headLightLayer->tag() != sr::NotReachable || level.flatTyre->opacity() == 0) return false;
        if (level.tools[sr::AirPump]->position() != level.restAt[sr::AirPump] ||
            level.pumpPipe->numberOfRunningActions() > 0)
            return false;
        tap(level.pumpPromptAt + Vec2(0, -10));
        return true;
    }
    bool tapHeadlight(int state)
    {
        if (level.headLightLayer->tag() != state || level.headLightLayer->numberOfRunningActions() > 0) return false;
        const engine::Rect box = level.headLightLayer->boundingBox();
        tap({box.midX(), box.midY()});
        return true;
    }
    bool placePiece()
    {
        if (level.headLightLayer->tag() != sr::ZoomedIn || level.headLightLayer->numberOfRunningActions() > 0)
            return false;
        for (int i = 1; i <= sr::kParts; ++i) {
            const engine::Sprite* piece = level.looseParts[std::size_t(i)];
            if (level.placedParts[std::size_t(i)]->scale() == 1.0f) continue;
            if (piece->numberOfRunningActions() > 0) return false;
            drag(piece->position(), sr::kPartHome[i], kPieceSeconds);
            return true;
        }
        return false;
    }
    // The one task whose turn it is, if its tool or target is ready.
    void nextTask()
    {
        if (wipeDust() || burnScratches() || pump() || tapHeadlight(sr::ReadyToOpen) || placePiece()) return;
        tapHeadlight(sr::Rebuilt);
    }
};

}  // namespace

void playScootyRepair(Autoplay& player, engine::Node& screen)
{
    auto* level = dynamic_cast<game::ScootyRepair*>(&screen);
    if (!level || level->menuButton->opacity() != 255) return;
    if (player.inScene() < 2.5 || player.playEnding(*level)) return;
    Hands{player, *level}.nextTask();
}

}  // namespace heartstrings
