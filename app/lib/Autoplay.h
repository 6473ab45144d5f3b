#pragma once
// The built-in player: it plays the game as a person would, with real taps on what is on
// the screen. From the main screen it goes to the level screen, opens the level in the
// middle card, taps the next button through every line once it has appeared, and at the
// ending takes the next-level button, and so on until it meets a level it cannot play
// (not built yet, or not a dialogue level) or has played every level once.
#include <set>
#include <string>
#include <vector>

#include "app/lib/Options.h"
#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/Geometry.h"

namespace game {
class StoryScene;
}

namespace heartstrings {

class Autoplay {
public:
    explicit Autoplay(engine::Context& ctx) : ctx_(ctx) {}

    // Plays from now on: looks at the screen after every frame and queues its taps.
    void attach(engine::Director& director);
    // One look at the screen; called after every frame.
    void step();

    bool finished() const { return finished_; }
    // Why the player stopped ("" while it plays).
    const std::string& outcome() const { return outcome_; }
    // The levels played to their ending, in order.
    const std::vector<int>& levelsPlayed() const { return played_; }

private:
    void onMainScreen();
    void onLevelScreen();
    void onStoryLevel(game::StoryScene& level);
    // A tap, down now and up on the next frame.
    void tap(engine::Vec2 canvasPoint);
    void tapPhase(engine::TouchPhase phase, engine::Vec2 canvasPoint);
    void finish(const std::string& why);
    double inScene() const;

    engine::Context& ctx_;
    engine::Director* director_ = nullptr;
    const void* scene_ = nullptr;  // identity only, to see when the scene changes
    double sceneSince_ = 0;
    double readySince_ = -1;    // when the thing to tap became ready
    bool upPending_ = false;
    engine::Vec2 upAt_;
    double lastTap_ = -1;
    int currentLevel_ = 0;
    std::vector<int> played_;
    std::set<int> ended_;
    bool finished_ = false;
    std::string outcome_;
};

// Runs the player in a window, or headless with --headless. Returns the exit status.
int runAutoplay(const Options& options);

}  // namespace heartstrings
