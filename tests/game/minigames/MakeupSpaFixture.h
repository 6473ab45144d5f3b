#pragma once
// Level 5 running on its own on the virtual clock, with a finger that picks tools, rubs them
// over the girl one move a frame and lifts them, and shortcuts through the early phases.
#include <functional>

#include "engine/Director.h"
#include "game/GameFixture.h"
#include "game/minigames/MakeupSpa.h"

namespace testing_game {

class MakeupSpaFixture : public GameFixture {
protected:
    static constexpr engine::Vec2 kFaceMiddle{535, 409};

    // The level created at clock 0, as the level screen's fade would start it.
    game::MakeupSpa* startSpa()
    {
        makeRuntime();
        runScene(game::MakeupSpa::createScene(ctx()));
        return spa();
    }
    game::MakeupSpa* spa() const { return dynamic_cast<game::MakeupSpa*>(screen()); }
    bool locked() const { return spa()->background->numberOfRunningActions() > 0; }
    void waitUnlocked() { ASSERT_GT(waitUntil([&] { return !locked(); }), 0) << "the input lock never ends"; }

    // Where a point of the level is on the screen.
    engine::Vec2 screenAt(engine::Vec2 inLevel) const { return spa()->convertToWorldSpace(inLevel); }
    void tapInLevel(engine::Vec2 p)
    {
        const engine::Vec2 s = screenAt(p);
        tap(s.x, s.y);
    }
    // The finger goes down on a tool's tray picture.
    void pick(int tool)
    {
        const engine::Vec2 s = screenAt(spa()->tools[std::size_t(tool)]->position());
        touch(engine::TouchPhase::Began, s.x, s.y);
    }
    // One move in one frame, the held tool ending at the point (it floats 60 above the finger).
    void moveToolTo(engine::Vec2 toolAt)
    {
        const engine::Vec2 s = screenAt(toolAt - game::makeup::kAboveFinger);
        touch(engine::TouchPhase::Moved, s.x, s.y);
    }
    // Moves a frame apart, the tool sweeping 3 units to and fro about the point.
    void rub(engine::Vec2 toolAt, int moves)
    {
        for (int i = 0; i < moves; ++i) moveToolTo(toolAt + engine::Vec2(float(i % 3) * 3 - 3, 0));
    }
    void lift()
    {
        const engine::Vec2 s = screenAt(spa()->touchPoint);
        touch(engine::TouchPhase::Ended, s.x, s.y);
    }
    // Picks the tool, rubs it over the point for the moves and lifts it.
    void stroke(int tool, engine::Vec2 toolAt, int moves)
    {
        pick(tool);
        rub(toolAt, moves);
        lift();
        waitUnlocked();
    }

    // From creation through the gift box to the cream and the spray on the tray.
    void openGiftBox()
    {
        ASSERT_GT(waitUntil([&] { return spa()->giftBox->opacity() == 255; }), 0);
        waitUnlocked();
        tapInLevel(spa()->giftBox->position());
        waitUnlocked();
    }
    // Past the opening (touches from 2.0 s, the gift box's phase locks the input until 3.5 s)
    // into phase n, its slides done and the input free.
    void skipToPhase(int n)
    {
        wait(2.0);
        // Where the opened box has gone, off the canvas to the left.
        spa()->giftBox->stopAllActions();
        spa()->giftBox->setPosition({-988, 188});
        spa()->setAction(n);
        wait(1.0);
        waitUnlocked();
    }
    // On to the girl crying with the tissue on the tray.
    void makeHerCry()
    {
        openGiftBox();
        stroke(game::makeup::Cream, kFaceMiddle, 47);
        stroke(game::makeup::Spray, spa()->hair->position(), 47);
        ASSERT_GT(waitUntil([&] { return spa()->tools[game::makeup::Tissue]->position().x < 1024; }, 10), 0);
        waitUnlocked();
    }
};

}  // namespace testing_game
