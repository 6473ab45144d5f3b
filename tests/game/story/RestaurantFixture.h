#pragma once
// One of the two restaurant levels (9 or 10) running on its own on the virtual clock, with a
// record of the progress writes and a player that taps through the lines.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Store.h"
#include "game/GameFixture.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Navigation.h"
#include "game/story/StoryFixture.h"
#include "game/story/StoryScene.h"

namespace testing_game {

template <class Level>
class RestaurantFixture : public GameFixture {
protected:
    // The level created at clock 0, as the level screen's fade would start it.
    Level* startLevel(std::uint64_t seed = 1)
    {
        makeRuntime({1024, 768}, seed);
        writes.clear();
        game::isIphone5 = false;
        store().onWrite = [this](const std::string& key, const engine::Store::Value& value) {
            writes.push_back(key + " " + engine::Store::format(value));
        };
        runScene(Level::createScene(ctx()));
        return level();
    }
    Level* level() const { return dynamic_cast<Level*>(screen()); }

    bool nextButtonReady() const { return nextButtonReadyOn(level()); }
    // Waits for the next button and taps it; false when it never comes.
    bool tapNextWhenReady(double maxSeconds = 30)
    {
        if (waitUntil([&] { return nextButtonReady(); }, maxSeconds) < 0) return false;
        tapNode(level()->nextButton);
        return true;
    }
    // Taps on until the row has started (dialogueStep has passed it); a row that follows by
    // itself is not tapped past.
    bool playUntilRow(int row)
    {
        const auto started = [&] { return level()->dialogueStep > row; };
        while (!started()) {
            if (waitUntil([&] { return nextButtonReady() || started(); }) < 0) return false;
            if (started()) break;
            tapNode(level()->nextButton);
            wait(0.6);
        }
        return true;
    }
    bool playToEnding() { return playUntilRow(int(level()->setup().script.size()) - 1); }

    // Runs the level before this one, lets it reach its ending at once and taps its
    // next-level button; false when that level is not built.
    bool leaveByNextLevelButtonOf(int previous)
    {
        if (!game::levelBuilt(previous)) return false;
        makeRuntime();
        runScene(game::createLevelScene(ctx(), previous));
        auto* before = dynamic_cast<game::StoryScene*>(screen());
        if (!before) return false;
        wait(2.1);
        before->dialogueStep = int(before->setup().script.size()) - 1;
        before->setDialogue();
        wait(0.6);
        tapNode(before->backButton);
        return true;
    }

    // Every store write since the level started, as "key value".
    std::vector<std::string> writes;
};

}  // namespace testing_game
