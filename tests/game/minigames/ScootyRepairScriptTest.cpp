// Level 7 played by a runner script in the launched game (compact layout and all), read back
// from its trace: the touches are the script's down/move/up and drag lines, the results the
// store writes, the host calls and a tree dump.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/lib/GameInstance.h"
#include "app/lib/HeadlessMode.h"
#include "app/lib/Options.h"
#include "engine/Director.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/Script.h"
#include "game/GameFixture.h"
#include "game/minigames/ScootyRepair.h"
#include "game/minigames/ScootyRepairTables.h"
#include "game/shell/GameGlobals.h"

namespace testing_game {
namespace {

namespace sr = game::scooty_repair;
using engine::Vec2;
using nlohmann::json;

// Where a point of the level's layer is on the canvas: the layer is squeezed to 0.8 about
// the canvas centre.
Vec2 onCanvas(Vec2 p) { return {512 + 0.8f * (p.x - 512), p.y}; }

// Builds a runner script one line at a time, taking points in the layer's coordinates and printing
// them in the canvas's. A layer x of 612 is 100 from the centre, so it goes out as 512 + 0.8 * 100
// = 592.00, while y passes unchanged. The adding methods return the object itself, so a touch and
// the wait it needs can be chained.
class Lines {
public:
    Lines& add(const char* command, Vec2 layerPoint)
    {
        const Vec2 c = onCanvas(layerPoint);
        char line[96];
        std::snprintf(line, sizeof line, "%s %.2f %.2f\n", command, double(c.x), double(c.y));
        text_ << line;
        return *this;
    }
    Lines& rub(Vec2 layerPoint, int moves)
    {
        // The x alternates between the point and one unit to its right, which is 0.8 on the canvas
        // and survives the two printed decimals.
        for (int i = 0; i < moves; ++i) add("move", layerPoint + Vec2(float(i % 2), 0));
        return *this;
    }
    Lines& drag(Vec2 from, Vec2 to, double seconds)
    {
        const Vec2 a = onCanvas(from), b = onCanvas(to);
        char line[128];
        std::snprintf(line, sizeof line, "drag %.2f %.2f %.2f %.2f %.2f\n", double(a.x), double(a.y), double(b.x),
                      double(b.y), seconds);
        text_ << line;
        return *this;
    }
    Lines& raw(const std::string& line)
    {
        text_ << line << "\n";
        return *this;
    }
    std::string str() const { return text_.str(); }

private:
    std::ostringstream text_;
};

// The scooter's parts in the layer, as the level builds them (scooter at (263, 351)).
Vec2 scooterPoint(Vec2 p) { return sr::kScooterOnFlatTyre + p - Vec2(192, 341); }

// The script cannot ask the level for its state, so fixed waits stand in for the fixture's
// waitUntil calls. Shortening a wait, or slowing an animation in the level, makes the following
// touch come too early.
std::string playScript()
{
    Lines s;
    s.raw("wait 6");
    s.add("down", sr::kToolRest);
    // The first patch, (194, 255) on the scooter, is at (265, 265) in the layer and at x = 512 +
    // 0.8 * (265 - 512) = 314.4 on the canvas. Fifteen moves are one more than a patch takes.
    for (const Vec2 dust : {Vec2{194, 255}, Vec2{130, 338}, Vec2{254, 414}, Vec2{118, 506}})
        s.rub(scooterPoint(dust), 15);
    s.add("up", scooterPoint({118, 506})).raw("wait 1");
    // The finger holds the torch so that its flame's point is on the scratch.
    const Vec2 grip{129.5f, -77.5f};
    s.add("down", sr::kToolRest);
    for (const Vec2 scratch : {Vec2{196, 198}, Vec2{210, 355}}) s.rub(scooterPoint(scratch) + grip, 15);
    s.add("up", scooterPoint({210, 355}) + grip).raw("wait 1.6");
    // The 1.1 s pause lets the hose come to rest, as a tap during its pulse would not count as a
    // stroke.
    for (int stroke = 0; stroke < 5; ++stroke) s.add("tap", sr::kPumpPrompt + Vec2(0, -10)).raw("wait 1.1");
    s.raw("wait 1").add("tap", sr::kHeadlightPrompt).raw("wait 1.3");
    // Part numbers start at 1. The wait of 1.3 s before this loop covers the zoom and the
    // scattering, since a piece cannot be picked up until both are over.
    for (int i = 1; i <= sr::kParts; ++i) s.drag(sr::kPartScatter[i], sr::kPartHome[i], 0.4).raw("wait 0.4");
    s.raw("wait 1.5").add("tap", sr::kHeadlightPrompt).raw("wait 0.5");
    s.raw("dump tree").raw("dump store");
    return s.str();
}

// What a run leaves behind: the trace lines in the order they were written, and the runner's
// status. The status stays -1 when the launch or the parsing fails, so a check for 0 catches those
// too.
struct ScriptRun {
    std::vector<json> trace;
    int status = -1;
    // Reads "ev" through a const reference, which inserts nothing, so the trace lines must all
    // carry that key.
    std::vector<json> events(const std::string& ev) const
    {
        std::vector<json> out;
        for (const json& line : trace)
            if (line["ev"] == ev) out.push_back(line);
        return out;
    }
};

ScriptRun runLevel7(const std::string& script)
{
    // Declared before the trace because the trace's callback writes into it by reference; it must
    // outlive the trace and the runner.
    ScriptRun result;
    engine::headless::Trace trace([&](const std::string& line) { result.trace.push_back(json::parse(line)); });
    engine::headless::HeadlessOptions options;
    options.assetRoot = assetDir();
    engine::headless::HeadlessBackends backends = heartstrings::standardBackends(trace);
    // The results are read from the trace and the tree dump, so the run does without a renderer.
    // This has to be cleared before the backends are moved into the runner.
    backends.makeRenderer = nullptr;
    engine::headless::HeadlessRunner runner(options, trace, std::move(backends));
    heartstrings::Options gameOptions;
    gameOptions.assetDir = options.assetRoot;
    heartstrings::GameInstance game = heartstrings::makeApplication(runner.context(), gameOptions);
    if (!runner.launch(*game.application, game.callbacks.get())) return result;
    // Entered as the level screen enters it.
    game::whichLevel = 7;
    runner.context().scenes().replaceScene(game::ScootyRepair::createScene(runner.context()), 1.0f);
    // Lets the one second given to replaceScene pass first, so that the script's waits count from
    // a settled scene.
    runner.advanceSeconds(1.0);
    std::string error;
    std::istringstream in(script);
    auto parsed = engine::headless::Script::parse(in, "level7", error);
    // An ASSERT cannot be used in a function that returns a value, hence the EXPECT and the
    // separate test before the script is dereferenced.
    EXPECT_TRUE(parsed) << error;
    if (parsed) result.status = runner.run(*parsed);
    return result;
}

// Searches depth first, a node before its children, and returns the first match or null. The
// pointer leads into the tree passed in, so that tree must stay alive while the result is used.
const json* findImage(const json& node, const std::string& image)
{
    if (node.contains("image") && node["image"] == image) return &node;
    if (node.contains("children"))
        for (const json& child : node["children"])
            if (const json* found = findImage(child, image)) return found;
    return nullptr;
}

TEST(ScootyRepairScript, AScriptedPlayRepairsEverythingAndWritesTheProgressInOrder)
{
    const ScriptRun run = runLevel7(playScript());
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> writes;
    for (const json& line : run.trace) {
        if (line["ev"] == "store") writes.push_back(line["key"].get<std::string>() + "=" + line["value"].dump());
        // Flushes before the first write are dropped; later ones are kept between the writes, so
        // the list shows which write each flush follows.
        if (line["ev"] == "flush" && !writes.empty()) writes.push_back("flush");
    }
    // The launch's five writes come first; the level's end adds its two, each flushed.
    ASSERT_GE(writes.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(writes.end() - 4, writes.end()),
              (std::vector<std::string>{"whichLevel=8", "flush", "whichLastLevel=7", "flush"}));
    int interstitials = 0;
    // The comparison gives a bool, which adds 1 for a matching call and 0 for another.
    for (const json& call : run.events("host")) interstitials += call["method"] == "requestNewInterstitial";
    EXPECT_EQ(interstitials, 1);

    const auto trees = run.events("tree");
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(trees[0]["scene"], "ScootyRepair");
    const json& root = trees[0]["root"];
    const json* frame = findImage(root, "L7_HeadLight_3.png");
    ASSERT_NE(frame, nullptr);
    const json* lamp = findImage(root, "L6_ScootyHeadLight_1.png");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(findImage(root, "L6_ScootyHeadLight_2.png"), nullptr);
    const json* dust = findImage(root, "L6_ScootyDust.png");
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ((*dust)["opacity"], 0);
    const json* tyre = findImage(root, "L6_ScootyAirGone.png");
    ASSERT_NE(tyre, nullptr);
    // Five strokes take 50 each from the flat tyre's 255, which leaves 5 and not 0.
    EXPECT_EQ((*tyre)["opacity"], 5);
}

}  // namespace
}  // namespace testing_game
