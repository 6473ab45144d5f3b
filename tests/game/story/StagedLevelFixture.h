#pragma once
// A dialogue level with staged actions, run on its own from clock 0: tapping through its
// rows, finding images in the tree dump the trace carries, and entering the level from its
// card and from the level before it.
#include <nlohmann/json.hpp>

#include "engine/headless/TreeDump.h"
#include "game/shell/Navigation.h"
#include "game/story/LevelBefore.h"
#include "game/story/StoryFixture.h"

namespace testing_game {

template <class Level>
class StagedLevelFixture : public StoryFixture {
protected:
    Level* start()
    {
        makeRuntime();
        game::isIphone5 = false;
        runScene(Level::createScene(ctx()));
        return current();
    }
    Level* current() const { return dynamic_cast<Level*>(screen()); }

    bool ready() const { return nextButtonReadyOn(current()); }
    // Waits for the next button and taps it; the clock at the tap, or -1 when it never comes.
    double tapNext(double maxSeconds = 30)
    {
        if (waitUntil([&] { return ready(); }, maxSeconds) < 0) return -1;
        const double at = now();
        tapAt(onScreen(current()->nextButton));
        return at;
    }
    // Taps through the lines until the row to play next is `row`.
    bool playUntil(int row)
    {
        while (current()->dialogueStep < row) {
            if (waitUntil([&] { return ready(); }, 30) < 0) return false;
            // The tap plays the row half a second later, when the bubble has shrunk.
            const int before = current()->dialogueStep;
            tapAt(onScreen(current()->nextButton));
            if (waitUntil([&] { return current()->dialogueStep > before; }, 2.0) < 0) return false;
        }
        return current()->dialogueStep == row;
    }

    // How many nodes under the node, in its tree dump, show the image.
    static int imagesIn(engine::Node& node, const std::string& image)
    {
        return count(engine::headless::TreeDump::dump(node), image);
    }
    static int count(const nlohmann::ordered_json& dumped, const std::string& image)
    {
        int n = dumped["image"].is_string() && dumped["image"] == image;
        if (dumped.contains("children"))
            for (const auto& child : dumped["children"]) n += count(child, image);
        return n;
    }

    // The level before this one at its ending; a tap on its next-level button leads here.
    template <class Before>
    void tapNextLevelOf()
    {
        makeRuntime();
        runScene(Before::createScene(ctx()));
        wait(2.1);
        auto* before = dynamic_cast<game::StoryScene*>(screen());
        ASSERT_TRUE(before);
        tapNode(before->backButton);
    }
};

}  // namespace testing_game
