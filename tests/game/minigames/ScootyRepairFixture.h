#pragma once
// Level 7 running on its own on the virtual clock, and a player's hands for it: each task
// done with real touches (down, a move every frame, up) at the places a player aims at.
// Without the compact squeeze the layer's coordinates are the canvas's.
#include <functional>
#include <vector>

#include "game/GameFixture.h"
#include "game/minigames/ScootyRepair.h"
#include "game/minigames/ScootyRepairTables.h"

namespace testing_game {

class ScootyRepairFixture : public GameFixture {
protected:
    using Vec2 = engine::Vec2;

    game::ScootyRepair* start(bool compact = false)
    {
        makeRuntime();
        game::isIphone5 = compact;
        runScene(game::ScootyRepair::createScene(ctx()));
        return level();
    }
    game::ScootyRepair* level() const { return dynamic_cast<game::ScootyRepair*>(screen()); }

    // The layer's point on the screen.
    Vec2 screenAt(Vec2 layerPoint) const { return level()->convertToWorldSpace(layerPoint); }
    void down(Vec2 p) { touchAt(engine::TouchPhase::Began, p); }
    void move(Vec2 p) { touchAt(engine::TouchPhase::Moved, p); }
    void up(Vec2 p) { touchAt(engine::TouchPhase::Ended, p); }
    void touchAt(engine::TouchPhase phase, Vec2 layerPoint)
    {
        const Vec2 s = screenAt(layerPoint);
        touch(phase, s.x, s.y);
    }
    void tapAt(Vec2 layerPoint)
    {
        down(layerPoint);
        up(layerPoint);
    }
    // Holds the finger still over a point for some move events.
    void rub(Vec2 p, int moves)
    {
        for (int i = 0; i < moves; ++i) move(p + Vec2(float(i % 2), 0));
    }

    // Where a dust patch or a scratch lies in the layer.
    Vec2 dustAt(int i) const { return level()->partInLayer(level()->dust[std::size_t(i)]); }
    Vec2 scratchAt(int i) const { return level()->partInLayer(level()->scratches[std::size_t(i)]); }
    // Where the finger holds the torch so that its flame burns at a point.
    Vec2 torchFor(Vec2 burn) const
    {
        game::ScootyRepair* l = level();
        const Vec2 flameTip = l->convertToNodeSpace(l->flame->convertToWorldSpace(game::scooty_repair::kBurningPoint));
        return burn + (l->tools[game::scooty_repair::ScratchRemover]->position() - flameTip);
    }
    Vec2 pumpGrip() const { return game::scooty_repair::kPumpPrompt + Vec2(0, -10); }

    bool toolAtRest(int tool) const
    {
        const engine::Sprite* t = level()->tools[std::size_t(tool)];
        return t->position() == game::scooty_repair::kToolRest && t->numberOfRunningActions() == 0;
    }

    // The four tasks and the end, as a player does them.
    void wipeAllDust()
    {
        ASSERT_GE(waitUntil([&] { return toolAtRest(game::scooty_repair::DustRemover); }), 0);
        down(game::scooty_repair::kToolRest);
        for (int i = 1; i <= 4; ++i) rub(dustAt(i), 15);
        up(dustAt(4));
    }
    void burnBothScratches()
    {
        ASSERT_GE(waitUntil([&] { return toolAtRest(game::scooty_repair::ScratchRemover); }), 0);
        down(game::scooty_repair::kToolRest);
        for (int i = 1; i <= 2; ++i) rub(torchFor(scratchAt(i)), 15);
        up(torchFor(scratchAt(2)));
    }
    void pumpFiveTimes()
    {
        ASSERT_GE(waitUntil([&] { return level()->tools[game::scooty_repair::AirPump]->position() ==
                                         game::scooty_repair::kPumpAt; }),
                  0);
        for (int stroke = 0; stroke < 5; ++stroke) {
            ASSERT_GE(waitUntil([&] { return level()->pumpPipe->numberOfRunningActions() == 0; }), 0);
            tapAt(pumpGrip());
        }
    }
    void openHeadlight()
    {
        ASSERT_GE(waitUntil([&] { return level()->headLightLayer->tag() == game::scooty_repair::ReadyToOpen; }), 0);
        tapAt(game::scooty_repair::kHeadlightPrompt);
        // The zoom and the scattering.
        ASSERT_GE(waitUntil([&] { return partsAtRest(); }), 0);
    }
    bool partsAtRest() const
    {
        if (level()->headLightLayer->numberOfRunningActions() > 0) return false;
        for (int i = 1; i <= 7; ++i)
            if (level()->looseParts[std::size_t(i)]->numberOfRunningActions() > 0) return false;
        return true;
    }
    void placePart(int i)
    {
        const Vec2 from = game::scooty_repair::kPartScatter[i], to = game::scooty_repair::kPartHome[i];
        down(from);
        for (int k = 1; k <= 20; ++k) move(from + (to - from) * (float(k) / 20));
        up(to);
    }
    void rebuildHeadlight()
    {
        for (int i = 1; i <= 7; ++i) placePart(i);
    }
    void switchOn()
    {
        ASSERT_GE(waitUntil([&] {
                      return level()->headLightLayer->tag() == game::scooty_repair::Rebuilt &&
                             level()->hintMarkers[1]->isVisible();
                  }),
                  0);
        tapAt(level()->hintMarkers[1]->position());
    }
    void playToTheEnd()
    {
        wipeAllDust();
        burnBothScratches();
        pumpFiveTimes();
        openHeadlight();
        rebuildHeadlight();
        switchOn();
    }
};

}  // namespace testing_game
