#pragma once
// A runtime with in-memory services and one running scene, stepped by exact 1/60 s frames.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine_test {

// Keeps every line, so tests can check what was reported and how often.
class CapturingLog : public engine::Log {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    explicit CapturingLog(std::vector<Line>& lines) : lines_(lines) {}
    void write(engine::LogLevel level, const std::string& text) override { lines_.push_back({level, text}); }

private:
    std::vector<Line>& lines_;
};

constexpr double kFrame = 1.0 / 60.0;

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : EngineFixture(engine::RuntimeOptions{}) {}
    explicit EngineFixture(const engine::RuntimeOptions& options,
                           std::function<std::unique_ptr<engine::Renderer>()> makeRenderer = {})
    {
        engine::Runtime::Backends backends;
        backends.log = std::make_unique<CapturingLog>(logLines);
        backends.makeRenderer = std::move(makeRenderer);
        runtime = std::make_unique<engine::Runtime>(options, std::move(backends));
        scene = engine::Scene::create(context());
        director().runWithScene(scene);
    }

    engine::Context& context() { return runtime->context(); }
    engine::Director& director() { return runtime->director(); }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) director().stepFrame(kFrame);
    }

    // A plain node added to the running scene.
    engine::Ref<engine::Node> node()
    {
        auto n = engine::Node::create(context());
        scene->addChild(n);
        return n;
    }

    // Lines of one level that mention every given piece of text.
    std::vector<std::string> logged(engine::LogLevel level, const std::vector<std::string>& mentions = {}) const
    {
        std::vector<std::string> out;
        for (const auto& line : logLines) {
            if (line.level != level) continue;
            bool all = true;
            for (const auto& m : mentions) all = all && line.text.find(m) != std::string::npos;
            if (all) out.push_back(line.text);
        }
        return out;
    }

    std::vector<CapturingLog::Line> logLines;
    std::unique_ptr<engine::Runtime> runtime;
    engine::Ref<engine::Scene> scene;
};

}  // namespace engine_test
