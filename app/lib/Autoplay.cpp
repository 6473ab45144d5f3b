/*
 * Plays the game by itself: after a frame it looks at the running scene and queues touches into
 * the director. attach() must come first, because step() does nothing without a director and the
 * clock is read from it. step() first delivers what is left of a gesture, then passes the scene to
 * the story handler, a level's own player or a menu handler, which taps, waits for a later frame
 * or calls finish(). tap() and drag() send the finger down at once and leave the rest in pending_,
 * one batch a frame. Once finish() has set finished_, step() returns at once.
 */
#include "app/lib/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "app/lib/HeadlessMode.h"
#include "app/lib/LevelPlayers.h"
#include "app/lib/WindowMode.h"
#include "engine/Context.h"
#include "engine/Sprite.h"
#include "game/shell/Navigation.h"
#include "game/shell/LevelLayer.h"
#include "game/story/StoryScene.h"

namespace heartstrings {

namespace {

// A person reads a line before tapping on, and looks at the ending for a moment.
constexpr double kReadingPause = 0.7;
constexpr double kEndingPause = 2.5;
// A screen that offers nothing to do for this long stops the player.
constexpr double kGiveUpSeconds = 12;
// Whatever happens, no scene holds the player longer than this.
constexpr double kStuckSeconds = 240;
// A menu tap leads away within this time; the player does not tap again meanwhile.
constexpr double kMenuTapGap = 3;
// With this level in ended_, onLevelScreen() reports the game as played through.
constexpr int kLastLevel = 10;

// Depth first, a parent before its children and the children in order, so the first match in that
// order wins. The tree keeps ownership of the result; a null root gives null.
engine::Node* findNode(engine::Node* root, const std::function<bool(engine::Node*)>& match)
{
    if (!root) return nullptr;
    if (match(root)) return root;
    for (const auto& child : root->children())
        if (engine::Node* found = findNode(child.get(), match)) return found;
    return nullptr;
}

// The match lets through only nodes that pass the dynamic_cast, which is what makes the
// static_cast on the result valid. Null passes through it unchanged.
engine::Sprite* findSprite(engine::Node* root, const std::string& image)
{
    return static_cast<engine::Sprite*>(findNode(root, [&](engine::Node* n) {
        auto* sprite = dynamic_cast<engine::Sprite*>(n);
        return sprite && sprite->image() == image;
    }));
}

// Takes the middle in the node's own space, so a 200 × 100 node gives (100, 50) before the
// conversion, wherever its anchor sits.
engine::Vec2 centreOnScreen(const engine::Node& node)
{
    const engine::Size s = node.contentSize();
    return node.convertToWorldSpace({s.width / 2, s.height / 2});
}

// The level shown by a level card ("Level_3.png" → 3), or 0.
int cardLevel(const engine::Sprite& card)
{
    int level = 0;
    char rest = 0;
    // sscanf counts conversions, not literal text, so the g is read as a character to show that
    // the text after the number matched too. "Level_3.png" gives 2 conversions; "Level_3.jpg"
    // stops at the j with 1 and yields 0.
    if (std::sscanf(card.image().c_str(), "Level_%d.pn%c", &level, &rest) != 2 || rest != 'g') return 0;
    return level >= 1 && level <= 10 ? level : 0;
}

}  // namespace

// The hook keeps a pointer to this player, so the player must outlive every frame the director
// still ends.
void Autoplay::attach(engine::Director& director)
{
    director_ = &director;
    started_ = std::chrono::steady_clock::now();
    // The callback already installed is moved out before it is replaced, and runs ahead of step()
    // on each frame.
    auto before = std::move(director.onFrameEnd);
    director.onFrameEnd = [this, before = std::move(before)] {
        if (before) before();
        step();
    };
}

double Autoplay::inScene() const { return director_->clock() - sceneSince_; }

void Autoplay::step()
{
    if (finished_ || !director_) return;
    // A gesture under way comes before any new decision, even during a transition. One batch goes
    // out per frame, so the game sees down, moves and up on separate frames.
    if (!pending_.empty()) {
        for (const PendingTouch& touch : pending_.front()) tapPhase(touch.phase, touch.point);
        pending_.pop_front();
        return;
    }
    engine::Scene* scene = director_->runningScene();
    // Nothing is decided during a transition, so the scene's time starts at the first look after
    // it.
    if (!scene || director_->isInTransition()) return;
    // The times belong to one scene: an old tap or ending must not delay the first tap here or
    // count as this scene's ending.
    if (scene != scene_) {
        scene_ = scene;
        sceneSince_ = director_->clock();
        readySince_ = -1;
        endedAt_ = -1;
        lastTap_ = -1;
    }
    // Checked ahead of the handlers, so it also stops a level's own player that gets nowhere.
    if (inScene() > kStuckSeconds) return finish("nothing moved on in " + scene->name());
    engine::Node* screen = scene->children().empty() ? nullptr : scene->children().front().get();
    // The type is tested before the name, so a story level gets the shared handler whatever its
    // scene is called.
    if (auto* level = dynamic_cast<game::StoryScene*>(screen)) return onStoryLevel(*level);
    if (screen) {
        if (const LevelPlayer own = levelPlayerFor(scene->name())) return own(*this, *screen);
    }
    if (scene->name() == "MainScreen") return onMainScreen();
    if (scene->name() == "LevelScreen") return onLevelScreen();
    // The splash screen is left to pass by itself; it is still bound by kStuckSeconds above.
    if (scene->name() != "SplashScreen" && inScene() > kGiveUpSeconds)
        finish("it cannot play " + scene->name() + " yet");
}

void Autoplay::onMainScreen()
{
    // Touches are taken from 2.0 s on; the play button leads on after its turn.
    if (inScene() < 2.5 || (lastTap_ >= 0 && director_->clock() - lastTap_ < kMenuTapGap)) return;
    // If the scene has not changed when kMenuTapGap is over, the button is looked up and tapped
    // again.
    if (engine::Sprite* play = findSprite(director_->runningScene(), "MS_play.png"))
        return tap(centreOnScreen(*play));
    if (inScene() > kGiveUpSeconds) finish("the main screen has no play button");
}

void Autoplay::onLevelScreen()
{
    if (inScene() < 2.2 || (lastTap_ >= 0 && director_->clock() - lastTap_ < kMenuTapGap)) return;
    // The centred card is the one at full size; the opening scroll and the unlock end by 3 s.
    auto* card = static_cast<engine::Sprite*>(findNode(director_->runningScene(), [](engine::Node* n) {
        auto* sprite = dynamic_cast<engine::Sprite*>(n);
        // The tolerance accepts a scale that ends a rounding error away from 1.
        return sprite && cardLevel(*sprite) > 0 && std::abs(sprite->scaleX() - 1.0f) < 1e-4f;
    }));
    // A child on the card is taken as its lock. Until 6 s this may still change, so the player
    // waits before it gives a reason.
    if (!card || card->childCount() > 0) {
        if (inScene() > 6) finish(card ? "the level in the middle is locked" : "no card is in the middle");
        return;
    }
    const int level = cardLevel(*card);
    // A played level still in the middle means that no new one has come up, so tapping it would
    // replay it for ever.
    if (ended_.count(level)) {
        // After the last level every card is open and the strip rests on card 10.
        if (ended_.count(kLastLevel)) return finish("the game is played through to its last level");
        return finish("every level it can play has been played");
    }
    if (!game::levelBuilt(level))
        return finish("level " + std::to_string(level) + " (" + game::levelClassName(level) + ") is not built yet");
    tap(centreOnScreen(*card));
}

void Autoplay::onStoryLevel(game::StoryScene& level)
{
    const double now = director_->clock();
    // The menu button must be fully opaque before anything is tapped. From the ending on,
    // playEnding() returns true and the next button is left alone.
    if (level.menuButton->opacity() != 255 || playEnding(level)) return;
    // The absolute value also accepts a mirrored button, whose scaleX is -1. A running action on
    // the button or the lock means it is not ready yet.
    const bool ready = std::abs(level.nextButton->scaleX()) == 1.0f && level.nextButton->numberOfRunningActions() == 0 &&
                       (!level.lockSprite || level.lockSprite->numberOfRunningActions() == 0);
    if (!ready) {
        // Losing readiness restarts the pause, so the reading time counts unbroken readiness.
        readySince_ = -1;
        return;
    }
    if (readySince_ < 0) readySince_ = now;
    if (now - readySince_ >= kReadingPause) {
        // A button ready at 10.0 s is tapped on the first frame from 10.7 s on. The reset makes
        // the next tap wait out a full pause again.
        readySince_ = -1;
        tap(centreOnScreen(*level.nextButton));
    }
}

bool Autoplay::playEnding(const game::LevelLayer& level)
{
    // A running action on this button is the sign that the level has ended.
    if (level.backButton->numberOfRunningActions() == 0) return false;
    const double now = director_->clock();
    if (endedAt_ < 0) {
        endedAt_ = now;
        levelEnded(level.levelNumber());
    }
    // The tap is repeated until the scene changes: with the ending at 50 s, the first comes at
    // 52.5 s and another after 54.5 s. A recent tap on the next button also holds it back.
    if (now - endedAt_ >= kEndingPause && (lastTap_ < 0 || now - lastTap_ > 2)) tap(centreOnScreen(*level.backButton));
    return true;
}

bool Autoplay::playHeadless(engine::headless::HeadlessRunner& runner)
{
    // runner.step() ends a frame, which calls the player's own step() through the hook set by
    // attach(); that is where finished_ changes.
    while (!finished_ && runner.step()) {}
    if (finished_) runner.advanceSeconds(3.0);
    return finished_;
}

double Autoplay::clock() const { return director_->clock(); }

void Autoplay::levelEnded(int level)
{
    // insert() reports false for a level already there, so played_ lists each level once, in the
    // order of first endings.
    if (!ended_.insert(level).second) return;
    played_.push_back(level);
    std::fprintf(stderr, "autoplay: played %s to its end\n", game::levelClassName(level));
}

bool Autoplay::onScreen(engine::Vec2 p) const
{
    return engine::Rect({0, 0}, director_->winSize()).containsPoint(p);
}

bool Autoplay::onScreen(const engine::Node& node) const
{
    const engine::Node* parent = node.parent();
    // A node's position is in its parent's space, so the parent converts it; without a parent it
    // is used as it stands.
    return onScreen(parent ? parent->convertToWorldSpace(node.position()) : node.position());
}

bool Autoplay::offScreen(const char* gesture, engine::Vec2 p)
{
    if (onScreen(p)) return false;
    std::fprintf(stderr, "autoplay: no %s at (%.0f, %.0f), off the screen\n", gesture, double(p.x), double(p.y));
    return true;
}

void Autoplay::tap(engine::Vec2 canvasPoint)
{
    // A refused tap leaves lastTap_ as it was, so the caller's waiting time does not start.
    if (offScreen("tap", canvasPoint)) return;
    tapPhase(engine::TouchPhase::Began, canvasPoint);
    pending_.push_back({{engine::TouchPhase::Ended, canvasPoint}});
    lastTap_ = director_->clock();
}

void Autoplay::drag(engine::Vec2 from, engine::Vec2 to, double seconds)
{
    // A straight line between two points on the screen stays on it.
    if (offScreen("drag", from) || offScreen("drag", to)) return;
    // Counted at 60 frames a second: 0.5 s makes 30 moves. Even 0 s makes one, so the batch that
    // lifts the finger exists.
    const long frames = std::max(1L, std::lround(seconds * 60.0));
    tapPhase(engine::TouchPhase::Began, from);
    for (long i = 1; i <= frames; ++i) {
        // Of 30 frames, the 15th is halfway and the last has the factor 1, which lands on the end
        // point.
        const engine::Vec2 at = from + (to - from) * (float(i) / float(frames));
        std::vector<PendingTouch> frame{{engine::TouchPhase::Moved, at}};
        if (i == frames) frame.push_back({engine::TouchPhase::Ended, to});
        pending_.push_back(std::move(frame));
    }
    lastTap_ = director_->clock();
}

void Autoplay::tapPhase(engine::TouchPhase phase, engine::Vec2 canvasPoint)
{
    // Where the finger is in the window: the backends report both.
    const engine::Size win = director_->winSize(), frame = director_->frameSize();
    // Canvas y grows upwards and window y downwards, hence the flip. On a 1200 × 720 canvas in a
    // 600 × 360 frame, (300, 540) becomes (150, 90).
    const engine::Vec2 view{canvasPoint.x * frame.width / win.width, (win.height - canvasPoint.y) * frame.height / win.height};
    director_->events().queueTouch(phase, canvasPoint, view);
}

void Autoplay::finish(const std::string& why)
{
    // The first reason stands; later calls change nothing and print no second summary.
    if (finished_) return;
    finished_ = true;
    outcome_ = why;
    std::string levels;
    for (int level : played_) levels += (levels.empty() ? "" : ", ") + std::string(game::levelClassName(level));
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started_;
    std::fprintf(stderr, "autoplay: stopped: %s; played %zu level%s (%s) in %.1f s of game time, %.1f s of wall time\n",
                 why.c_str(), played_.size(), played_.size() == 1 ? "" : "s", levels.empty() ? "none" : levels.c_str(),
                 clock(), wall.count());
}

namespace {

int autoplayHeadless(const Options& options)
{
    return runHeadlessWith(options, [](engine::headless::HeadlessRunner& runner) {
        // The frame hook points at this local, which therefore has to live until the runner has
        // finished.
        Autoplay player(runner.context());
        player.attach(runner.runtime().director());
        // The run can end before the player does; this call then gives the reason and prints the
        // summary.
        if (!player.playHeadless(runner)) player.finish("the run ended");
        return runner.finish(0);
    });
}

int autoplayInWindow(const Options& options)
{
    // Declared outside the callback because the hook uses the player long after the callback has
    // returned.
    std::unique_ptr<Autoplay> player;
    return runInWindow(options, [&](engine::Runtime& rt) {
        player = std::make_unique<Autoplay>(rt.context());
        player->attach(rt.director());
    });
}

}  // namespace

int runAutoplay(const Options& options)
{
    return options.headless ? autoplayHeadless(options) : autoplayInWindow(options);
}

}  // namespace heartstrings
