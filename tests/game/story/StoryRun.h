#pragma once
// The whole game run headless on the virtual clock, seen only from outside: the trace it
// writes (scenes, sounds, store writes, host calls) and the tree dumps it is asked for, and
// driven by the runner's own commands (taps, waits). A level is entered as the level screen
// enters it, or reached by playing on from an earlier one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/GameInstance.h"
#include "app/lib/HeadlessMode.h"
#include "engine/Director.h"
#include "engine/headless/HeadlessRunner.h"
#include "game/GameFixture.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Navigation.h"

namespace testing_game {

using Json = nlohmann::json;

// A node of a tree dump, with what a player sees of it.
struct Seen {
    const Json* node = nullptr;

    explicit operator bool() const { return node != nullptr; }
    const Json& operator[](const char* key) const { return (*node)[key]; }
    engine::Vec2 pos() const { return {(*node)["pos"][0].get<float>(), (*node)["pos"][1].get<float>()}; }
    float scaleX() const { return (*node)["scale"][0].get<float>(); }
    bool visible() const { return (*node)["visible"].get<bool>(); }
    int opacity() const { return (*node)["opacity"].get<int>(); }
    std::string text() const { return (*node)["text"].is_string() ? (*node)["text"].get<std::string>() : ""; }
    // The middle of the node's box on the canvas, where a tap hits it.
    engine::Vec2 centre() const
    {
        const Json& b = (*node)["box"];
        return {b[0].get<float>() + b[2].get<float>() / 2, b[1].get<float>() + b[3].get<float>() / 2};
    }
};

class StoryRun : public ::testing::Test {
protected:
    // Launches the game; a run before it is ended first, in the order its parts outlive each
    // other, and its trace forgotten.
    void launch(std::uint64_t seed = 7)
    {
        game_ = {};
        runner_.reset();
        trace_.reset();
        events_.clear();
        game::resetGlobals();
        engine::headless::HeadlessOptions options;
        options.assetRoot = assetDir();
        options.seed = seed;
        options.window = window_;
        trace_ = std::make_unique<engine::headless::Trace>([this](const std::string& line) {
            events_.push_back(Json::parse(line));
        });
        auto backends = heartstrings::standardBackends(*trace_);
        backends.makeRenderer = nullptr;
        runner_ = std::make_unique<engine::headless::HeadlessRunner>(options, *trace_, std::move(backends));
        heartstrings::Options gameOptions;
        gameOptions.headless = true;
        game_ = heartstrings::makeApplication(runner_->context(), gameOptions);
        ASSERT_TRUE(runner_->launch(*game_.application, game_.callbacks.get()));
    }
    // Launches and enters the level.
    void enterLevel(int level)
    {
        launch();
        goToLevel(level);
    }
    // Enters the level as the level screen does, through its one-second fade; the level's
    // clock starts with it (the "scene" event).
    void goToLevel(int level)
    {
        game::whichLevel = level;
        runner_->context().scenes().replaceScene(game::createLevelScene(runner_->context(), level), 1.0f);
        ASSERT_TRUE(waitForScene(game::levelClassName(level)));
    }

    // The level layer of the running scene as the class asked for; null when it is another.
    template <class Level>
    Level* runningLevel() const
    {
        engine::Scene* scene = runner_->runtime().director().runningScene();
        if (!scene || scene->children().empty()) return nullptr;
        return dynamic_cast<Level*>(scene->children().front().get());
    }

    double now() const { return runner_->runtime().director().clock(); }
    void wait(double seconds) { runner_->advanceSeconds(seconds); }
    void frames(long n) { runner_->advanceFrames(n); }
    void tap(engine::Vec2 p)
    {
        engine::headless::ScriptCommand c;
        c.kind = engine::headless::ScriptCommand::Kind::Tap;
        c.point = p;
        runner_->execute(c);
    }
    void backKey()
    {
        engine::headless::ScriptCommand c;
        c.kind = engine::headless::ScriptCommand::Kind::Key;
        c.key = engine::KeyCode::Back;
        runner_->execute(c);
    }

    // A fresh tree dump of the running scene.
    const Json& tree()
    {
        engine::headless::ScriptCommand c;
        c.kind = engine::headless::ScriptCommand::Kind::DumpTree;
        runner_->execute(c);
        tree_ = events_.back()["root"];
        return tree_;
    }
    static const Json* findIn(const Json& node, const std::function<bool(const Json&)>& match)
    {
        if (match(node)) return &node;
        for (const Json& child : node["children"])
            if (const Json* found = findIn(child, match)) return found;
        return nullptr;
    }
    // In the last dump.
    Seen find(const std::function<bool(const Json&)>& match) const { return {findIn(tree_, match)}; }
    Seen image(const std::string& file) const
    {
        return find([&](const Json& n) { return n["image"].is_string() && n["image"] == file; });
    }
    Seen ofType(const std::string& type) const
    {
        return find([&](const Json& n) { return n["type"] == type; });
    }
    Seen tagged(int tag) const
    {
        return find([&](const Json& n) { return n["tag"] == tag; });
    }
    // Every label of the dump, in drawing order.
    std::vector<Seen> labels() const
    {
        std::vector<Seen> out;
        std::function<void(const Json&)> walk = [&](const Json& n) {
            if (n["type"] == "Label") out.push_back({&n});
            for (const Json& child : n["children"]) walk(child);
        };
        walk(tree_);
        return out;
    }

    // Steps frame by frame (or every so many frames), with a fresh dump each time, until the
    // condition holds on it; the clock then, or nothing after maxSeconds.
    std::optional<double> waitUntilSeen(const std::function<bool()>& condition, double maxSeconds = 30,
                                        long everyFrames = 1)
    {
        const double end = now() + maxSeconds;
        while (now() <= end) {
            tree();
            if (condition()) return now();
            frames(everyFrames);
        }
        return std::nullopt;
    }
    bool waitForScene(const std::string& name, double maxSeconds = 5)
    {
        const double end = now() + maxSeconds;
        while (now() <= end) {
            if (const Json* e = lastEvent("scene"); e && (*e)["name"] == name) return true;
            frames(1);
        }
        return false;
    }

    const Json* lastEvent(const std::string& ev) const
    {
        for (auto it = events_.rbegin(); it != events_.rend(); ++it)
            if ((*it)["ev"] == ev) return &*it;
        return nullptr;
    }
    // When the scene of this name last started, by the trace.
    double sceneStart(const std::string& name) const
    {
        for (auto it = events_.rbegin(); it != events_.rend(); ++it)
            if ((*it)["ev"] == "scene" && (*it)["name"] == name) return (*it)["t"].get<double>();
        return -1;
    }
    struct Sound {
        double t;
        std::string file;
    };
    // Every effect started at or after the time.
    std::vector<Sound> soundsSince(double t) const
    {
        std::vector<Sound> out;
        for (const Json& e : events_)
            if (e["ev"] == "sound" && e["t"].get<double>() >= t - 1e-9) out.push_back({e["t"].get<double>(), e["file"]});
        return out;
    }
    // The store writes of the progress keys since the time, as "key value".
    std::vector<std::string> progressWritesSince(double t) const
    {
        std::vector<std::string> out;
        for (const Json& e : events_)
            if (e["ev"] == "store" && e["t"].get<double>() >= t - 1e-9 && e["key"].get<std::string>().rfind("which", 0) == 0)
                out.push_back(e["key"].get<std::string>() + " " + e["value"].dump());
        return out;
    }
    int hostCallsSince(const std::string& method, double t) const
    {
        int n = 0;
        for (const Json& e : events_) n += e["ev"] == "host" && e["method"] == method && e["t"].get<double>() >= t - 1e-9;
        return n;
    }

    // The next button has grown to full size: a tap there plays the next row (once the
    // lock of the last tap has passed).
    bool nextButtonUp() const
    {
        const Seen next = image("setting_PopupNext.png");
        return next && std::abs(next.scaleX()) == 1.0f;
    }
    // Taps the next button as soon as it is up; false when it never comes.
    bool tapNextWhenUp(double maxSeconds = 30)
    {
        // A player needs no frame's precision here.
        if (!waitUntilSeen([&] { return nextButtonUp(); }, maxSeconds, 6)) return false;
        tap(image("setting_PopupNext.png").centre());
        return true;
    }
    // Plays rows until the next-level button pulses; false when it never does.
    bool playToEnding(double maxSeconds = 400)
    {
        const double end = now() + maxSeconds;
        while (now() < end) {
            tree();
            const Seen back = image("setting_Back.png");
            if (back && back.scaleX() > 0) return true;
            if (nextButtonUp()) {
                tap(image("setting_PopupNext.png").centre());
                wait(0.6);
            }
            frames(6);
        }
        return false;
    }

    // Every touch the trace has seen off the screen, as "phase x y".
    std::vector<std::string> touchesOffScreen() const
    {
        std::vector<std::string> out;
        for (const Json& e : events_)
            if (e["ev"] == "touch" && e["outside"].get<bool>())
                out.push_back(e["phase"].get<std::string>() + " " + e["pos"][0].dump() + " " + e["pos"][1].dump());
        return out;
    }

    // The screen of the next launch; taller than wide gives the portrait canvas.
    engine::Size window_{1200, 720};
    // In the order they must outlive each other: the game goes before its runner, the
    // runner before the trace and what it collects.
    std::vector<Json> events_;
    Json tree_;
    std::unique_ptr<engine::headless::Trace> trace_;
    std::unique_ptr<engine::headless::HeadlessRunner> runner_;
    heartstrings::GameInstance game_;
};

}  // namespace testing_game
