/*
 * Lets a test set the fixture's fields, run a script and look at the outcome as parsed events. Two
 * entry points differ in how the text arrives: one parses the whole script before anything starts,
 * the other passes the raw stream to the runner. Both hand a callable to drive, which builds a new
 * trace, runner and application for the call, launches, and returns the lines with the status.
 * Fields changed after that call affect only the next one.
 */
#pragma once
// Runs a script through a HeadlessRunner with the test application and keeps the trace.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/headless/HeadlessRunner.h"
#include "headless/TestApplication.h"

namespace headless_test {

// A renderer that draws nothing and remembers the files it was asked to write.
class FakeRenderer : public engine::Renderer {
public:
    // Keeps references to the caller's lists, so these must outlive the renderer.
    FakeRenderer(std::vector<std::string>& files, std::vector<engine::Size>& sizes, bool fail)
        : files_(files), sizes_(sizes), fail_(fail)
    {
    }
    bool savePng(const engine::DrawList&, int width, int height, const std::string& path) override
    {
        // A refused write records nothing, so the two lists stay in step: the size at an index
        // belongs to the path at that index.
        if (fail_) return false;
        files_.push_back(path);
        sizes_.push_back({float(width), float(height)});
        return true;
    }
    void present(const engine::DrawList&) override {}

private:
    std::vector<std::string>& files_;
    std::vector<engine::Size>& sizes_;
    bool fail_;
};

struct RunResult {
    std::vector<std::string> lines;
    // Stays at -1 until drive stores what its body returned.
    int status = -1;

    // Parses the lines anew on each call and keeps their order. A line that is not valid JSON
    // makes the parser throw, which fails the test.
    std::vector<nlohmann::json> events(const std::string& ev) const
    {
        std::vector<nlohmann::json> out;
        for (const auto& line : lines) {
            auto j = nlohmann::json::parse(line);
            if (j["ev"] == ev) out.push_back(j);
        }
        return out;
    }
    std::vector<std::string> logs() const
    {
        std::vector<std::string> out;
        for (const auto& j : events("log")) out.push_back(j["text"]);
        return out;
    }
};

class RunnerFixture : public ::testing::Test {
protected:
    // A screen of the canvas's own size, so that view pixels read as canvas units flipped.
    RunnerFixture() { options.window = {1024, 768}; }

    engine::headless::HeadlessOptions options;
    double endAfter = -1;
    bool withCallbacks = true;
    bool withRenderer = false;
    bool failWrites = false;  // the renderer cannot write its files
    std::vector<std::string> rendered;
    std::vector<engine::Size> sizes;  // of every picture written

    RunResult run(const std::string& script)
    {
        std::string error;
        std::istringstream in(script);
        auto parsed = engine::headless::Script::parse(in, "test", error);
        EXPECT_TRUE(parsed) << error;
        // The expectation above does not stop the function, so the launch still happens after a
        // parse error; the check keeps the missing script from being dereferenced and gives -1
        // instead.
        return drive([&](engine::headless::HeadlessRunner& r) { return parsed ? r.run(*parsed) : -1; });
    }

    RunResult runLines(const std::string& script)
    {
        return drive([&](engine::headless::HeadlessRunner& r) {
            std::istringstream in(script);
            return r.runLines(in, "stdin");
        });
    }

    // The order of the locals matters: the sink writes into result, and the application refers to
    // the runner's context, so it is destroyed before the runner.
    template <class Drive>
    RunResult drive(Drive&& body)
    {
        RunResult result;
        engine::headless::Trace trace([&](const std::string& line) { result.lines.push_back(line); });
        engine::headless::HeadlessBackends backends;
        if (withRenderer) {
            // The lists belong to the fixture, not to the result, so pictures from several runs in
            // one test add up. Without withRenderer the factory stays unset.
            backends.makeRenderer = [this](const std::string&, int, int, engine::Log&) {
                return std::make_unique<FakeRenderer>(rendered, sizes, failWrites);
            };
        }
        engine::headless::HeadlessRunner runner(options, trace, std::move(backends));
        TestApplication app(runner.context());
        app.endAfter = endAfter;
        // The same object serves as application and as host callbacks; a null second argument runs
        // the game without callbacks.
        EXPECT_TRUE(runner.launch(app, withCallbacks ? &app : nullptr));
        result.status = body(runner);
        return result;
    }
};

}  // namespace headless_test
