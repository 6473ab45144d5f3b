#pragma once
// Level 1 running on its own on the virtual clock, with the helpers the story tests share:
// waiting for a condition frame by frame, the next button's place on the screen and a
// player that taps through the lines.
#include <cmath>
#include <functional>
#include <string>

#include "engine/Director.h"
#include "game/GameFixture.h"
#include "game/shell/GameGlobals.h"
#include "game/story/FirstDay.h"
#include "game/story/StoryScene.h"

namespace testing_game {

// The level's next button has grown to full size and the lock is free: a tap on it plays a row.
inline bool nextButtonReadyOn(const game::StoryScene* l)
{
        return l && std::abs(l->nextButton->scaleX()) == 1.0f && l->nextButton->numberOfRunningActions() == 0 &&
               l->lockSprite->numberOfRunningActions() == 0;
}

class StoryFixture : public GameFixture {
protected:
    // Level 1 created at clock 0, as the level screen's fade would start it.
    game::FirstDay* startFirstDay(bool compact = false)
    {
        makeRuntime();
        game::isIphone5 = compact;
        runScene(game::FirstDay::createScene(ctx()));
        return level();
    }
    game::FirstDay* level() const { return dynamic_cast<game::FirstDay*>(screen()); }

    bool nextButtonReady() const { return nextButtonReadyOn(level()); }
    engine::Vec2 nextButtonOnScreen() const { return onScreen(level()->nextButton); }
    void tapAt(engine::Vec2 p) { tap(p.x, p.y); }

    // Waits for the next button and taps it; false when it never comes.
    bool tapNextWhenReady(double maxSeconds = 30)
    {
        if (waitUntil([&] { return nextButtonReady(); }, maxSeconds) < 0) return false;
        tapAt(nextButtonOnScreen());
        return true;
    }
    // Plays every line; returns when the ending row has run.
    bool playToEnding()
    {
        const int rows = int(level()->setup().script.size());
        while (level()->dialogueStep < rows) {
            if (!tapNextWhenReady()) return false;
            wait(0.6);
        }
        return true;
    }
};

}  // namespace testing_game
