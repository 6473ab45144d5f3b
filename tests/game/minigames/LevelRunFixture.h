#pragma once
// A level played through the headless runner as the program plays it: the game launched on
// the virtual clock, the level entered straight after the launch, then script lines (taps,
// drags, down/move/up, waits, dumps) run on it. The trace is kept as JSON, so tests read
// what a driving program would read: sounds, store writes, host calls and tree dumps.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/lib/HeadlessMode.h"
#include "engine/Director.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/Script.h"
#include "engine/headless/Trace.h"
#include "game/shell/GameApplication.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Navigation.h"
#include "game/GameFixture.h"

namespace testing_game {

using Json = nlohmann::json;

class LevelRunFixture : public ::testing::Test {
protected:
    // Launches the game and enters the level; the level's clock starts at levelStart.
    void startLevel(int level, std::uint64_t seed = 1)
    {
        game::resetGlobals();
        engine::headless::HeadlessOptions options;
        options.assetRoot = assetDir();
        options.seed = seed;
        trace_ = std::make_unique<engine::headless::Trace>([this](const std::string& line) { lines.push_back(line); });
        runner_ = std::make_unique<engine::headless::HeadlessRunner>(options, *trace_,
                                                                      heartstrings::standardBackends(*trace_));
        app_ = std::make_unique<game::GameApplication>(runner_->context());
        ASSERT_TRUE(runner_->launch(*app_, nullptr));
        ctx().scenes().replaceScene(game::createLevelScene(ctx(), level));
        const std::size_t before = lines.size();
        runner_->step();
        for (std::size_t i = before; i < lines.size(); ++i) {
            const Json j = Json::parse(lines[i]);
            if (j["ev"] == "scene") levelStart = j["t"].get<double>();
        }
        ASSERT_GE(levelStart, 0) << "the level did not start";
    }

    // Runs script lines, command by command, as the runner runs a script; the test fails
    // on a bad line.
    void play(const std::string& script)
    {
        std::istringstream in(script);
        std::string error;
        const auto parsed = engine::headless::Script::parse(in, "test", error);
        ASSERT_TRUE(parsed) << error;
        for (const auto& command : parsed->commands()) ASSERT_TRUE(runner_->execute(command)) << script;
    }
    // Waits until the level's own clock reads the seconds.
    void waitUntilLevelTime(double seconds)
    {
        const long frames = std::lround((seconds - levelTime()) * 60.0);
        if (frames > 0) runner_->advanceFrames(frames);
    }
    double levelTime() const { return director().clock() - levelStart; }

    std::vector<Json> events(const std::string& ev, double fromLevelTime = -1e9) const
    {
        std::vector<Json> out;
        for (const auto& line : lines) {
            Json j = Json::parse(line);
            if (j["ev"] == ev && j["t"].get<double>() - levelStart >= fromLevelTime - 1e-6) out.push_back(j);
        }
        return out;
    }
    // Level seconds of every start of the effect.
    std::vector<double> soundTimes(const std::string& file) const
    {
        std::vector<double> out;
        for (const auto& j : events("sound"))
            if (j["file"] == file) out.push_back(j["t"].get<double>() - levelStart);
        return out;
    }
    // The running scene's tree, as the runner dumps it.
    Json tree()
    {
        const std::size_t before = lines.size();
        play("dump tree\n");
        for (std::size_t i = before; i < lines.size(); ++i) {
            Json j = Json::parse(lines[i]);
            if (j["ev"] == "tree") return j["root"];
        }
        ADD_FAILURE() << "no tree in the trace";
        return {};
    }
    // Every node of a dump showing the image, depth first.
    static std::vector<Json> withImage(const Json& node, const std::string& image)
    {
        std::vector<Json> out;
        collect(node, [&](const Json& n) { return n.contains("image") && n["image"] == image; }, out);
        return out;
    }
    static void collect(const Json& node, const std::function<bool(const Json&)>& match, std::vector<Json>& out)
    {
        if (match(node)) out.push_back(node);
        if (node.contains("children"))
            for (const auto& child : node["children"]) collect(child, match, out);
    }

    engine::Context& ctx() const { return runner_->context(); }
    engine::Director& director() const { return runner_->runtime().director(); }
    engine::Node* screen() const
    {
        auto* scene = director().runningScene();
        return scene && !scene->children().empty() ? scene->children().front().get() : nullptr;
    }

    std::vector<std::string> lines;
    double levelStart = -1;

private:
    std::unique_ptr<engine::headless::Trace> trace_;
    std::unique_ptr<engine::headless::HeadlessRunner> runner_;
    std::unique_ptr<game::GameApplication> app_;
};

}  // namespace testing_game
