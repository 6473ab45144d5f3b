#pragma once
// The built-in player: it plays the game as a person would, with real taps on what is on
// the screen. From the main screen it goes to the level screen, opens the level in the
// middle card, taps the next button through every line once it has appeared, and at the
// ending takes the next-level button, and so on until it meets a level it cannot play
// (not built yet, or not a dialogue level) or has played every level once.
#include <chrono>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "app/lib/Options.h"
#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/Geometry.h"
#include "engine/headless/HeadlessRunner.h"

namespace game {
class LevelLayer;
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
    // Plays headless until the player stops or the run must end, then lets the game run on
    // for a moment (the level screen's unlock, for one); true when the player stopped by itself.
    bool playHeadless(engine::headless::HeadlessRunner& runner);

    bool finished() const { return finished_; }
    // Why the player stopped ("" while it plays).
    const std::string& outcome() const { return outcome_; }
    // The levels played to their ending, in order.
    const std::vector<int>& levelsPlayed() const { return played_; }

    // The hands and eyes that a level's own player (LevelPlayers.h) uses.
    // A tap, down now and up on the next frame.
    void tap(engine::Vec2 canvasPoint);
    // A finger put down at from now, moved every frame for the seconds and lifted at to with
    // the last move: the same touches as the runner's drag command.
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
    // True when the canvas point lies on the screen (the canvas fills it). A tap or a drag
    // with an end off it is not made: a finger cannot touch there.
    bool onScreen(engine::Vec2 canvasPoint) const;
    // True when the node's position (where its anchor sits) lies on the screen: a tool still
    // sliding in, or resting off the screen until its turn, is not there to be taken yet.
    bool onScreen(const engine::Node& node) const;
    // True while a tap or a drag is still being delivered.
    bool gestureUnderWay() const { return !pending_.empty(); }
    // Marks a level played to its end (once per level); its next-level button is tapped by
    // the level's own player.
    void levelEnded(int level);
    // The end of any level as a player sees it: once its next-level button pulses, the level
    // counts as played, and after a look at the ending the player takes the button. True from
    // the ending on: the level's own player then has nothing left to do.
    bool playEnding(const game::LevelLayer& level);
    // Stops the player and says why.
    void finish(const std::string& why);
    // Game seconds since the running scene started.
    double inScene() const;
    double clock() const;
    engine::Context& context() { return ctx_; }

private:
    struct PendingTouch {
        engine::TouchPhase phase;
        engine::Vec2 point;
    };

    void onMainScreen();
    void onLevelScreen();
    void onStoryLevel(game::StoryScene& level);
    void tapPhase(engine::TouchPhase phase, engine::Vec2 canvasPoint);
    // True, with a line on standard error, when the point is off the screen.
    bool offScreen(const char* gesture, engine::Vec2 canvasPoint);

    engine::Context& ctx_;
    engine::Director* director_ = nullptr;
    const void* scene_ = nullptr;  // identity only, to see when the scene changes
    double sceneSince_ = 0;
    double readySince_ = -1;    // when the thing to tap became ready
    double endedAt_ = -1;       // when the running level ended
    // The touches of the gesture under way, one delivered per frame.
    std::deque<std::vector<PendingTouch>> pending_;
    double lastTap_ = -1;
    int currentLevel_ = 0;
    std::vector<int> played_;
    std::set<int> ended_;
    bool finished_ = false;
    std::string outcome_;
    std::chrono::steady_clock::time_point started_;  // for the summary's wall time only
};

// Runs the player in a window, or headless with --headless. Returns the exit status.
int runAutoplay(const Options& options);

}  // namespace heartstrings
