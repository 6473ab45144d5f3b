/*
 * Runs the demo application without a window and checks it through the trace events it leaves.
 * runDemo() plays a script text and returns the parsed events, and only() picks those of one kind.
 * The script takes its tap points from the button's own rectangle, so it stays right if the button
 * is moved within reason.
 */
#include "engine/headless/DemoApplication.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "engine/headless/HeadlessRunner.h"

using engine::headless::DemoApplication;
using engine::headless::HeadlessRunner;
using nlohmann::json;

namespace {

// The trace callback parses each line as it is written, so malformed JSON throws here. The run's
// status comes back through the second parameter.
std::vector<json> runDemo(const std::string& text, int& status)
{
    std::vector<json> events;
    engine::headless::Trace trace([&](const std::string& line) { events.push_back(json::parse(line)); });
    HeadlessRunner runner({}, trace, {});
    DemoApplication demo(runner.context());
    EXPECT_TRUE(runner.launch(demo, nullptr));
    std::istringstream in(text);
    status = runner.runLines(in, "demo");
    return events;
}

std::vector<json> only(const std::vector<json>& events, const std::string& ev)
{
    std::vector<json> out;
    for (const auto& e : events)
        if (e["ev"] == ev) out.push_back(e);
    return out;
}

}  // namespace

TEST(DemoApplication, ItsButtonAnswersTapsAndTheBackKeyEndsTheRun)
{
    const auto& b = DemoApplication::kButton;
    std::ostringstream script;
    // Three taps, two of them hits: the middle of the button, a far corner that misses, and a
    // point 100 to the right of the middle and 5 above the lower edge.
    script << "wait 1\ndump tree\ntap " << b.midX() << " " << b.midY() << "\ntap 10 10\ntap " << b.midX() + 100 << " "
           << b.minY() + 5 << "\nkey back\nwait 5\n";
    int status = -1;
    const auto events = runDemo(script.str(), status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(only(events, "scene").at(0)["name"], "DemoScene");
    const auto logs = only(events, "log");
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]["text"], "demo button 1");
    EXPECT_EQ(logs[1]["text"], "demo button 2");

    // The dump shows the button where the taps landed, and pieces that have moved.
    const json tree = only(events, "tree").at(0)["root"];
    bool sawButton = false, sawMovedPiece = false;
    for (const auto& node : tree["children"]) {
        if (node["tag"] == 100) sawButton = node["box"] == json::array({b.minX(), b.minY(), b.size.width, b.size.height});
        // Both the height and the rotation must have changed during the first second.
        if (node["tag"] == 1) sawMovedPiece = node["pos"][1].get<double>() != 450.0 && node["rot"].get<double>() != 0.0;
    }
    EXPECT_TRUE(sawButton);
    EXPECT_TRUE(sawMovedPiece);
    // The back key ends the run on its release: 60 frames of waiting, 2 for each tap and key.
    const json exit = events.back();
    EXPECT_EQ(exit["ev"], "exit");
    // One wait of 60 frames, three taps and one key of 2 frames each make 68 frames; 68 / 60 is
    // 1.1333, traced as 1.133. The closing wait of 5 seconds adds nothing, as the run is already
    // over.
    EXPECT_DOUBLE_EQ(exit["t"].get<double>(), 1.133);
}
