#pragma once
// A whole game on the virtual clock for tests: a runtime with an in-memory store, a host and
// an audio engine that record what the game asks of them, a log that keeps its lines, and
// helpers to tap, press back, wait and look for nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "engine/sdl/SdlBackend.h"
#include "game/shell/GameApplication.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Navigation.h"
#include "game/shell/SceneHelpers.h"
#include "host/RecordingHost.h"

namespace testing_game {

struct Played {
    std::string file;
    unsigned id;
};

// Remembers music, effects and volumes; plays nothing.
class RecordingAudio : public engine::Audio {
public:
    void playMusic(const std::string& file, bool loop) override
    {
        music = file;
        musicLoops = loop;
    }
    void stopMusic() override { music.clear(); }
    void setMusicVolume(float v) override { musicVol = v; }
    float musicVolume() const override { return musicVol; }
    unsigned playEffect(const std::string& file, bool, float, float, float) override
    {
        effects.push_back({file, ++lastId});
        return lastId;
    }
    void stopEffect(unsigned id) override { stopped.push_back(id); }
    void stopAllEffects() override { ++stopAllCount; }
    void setEffectsVolume(float v) override { effectsVol = v; }
    float effectsVolume() const override { return effectsVol; }
    void pauseAll() override {}
    void resumeAll() override {}

    int count(const std::string& file) const
    {
        int n = 0;
        for (const auto& e : effects) n += e.file == file;
        return n;
    }

    std::string music;
    bool musicLoops = false;
    float musicVol = 1, effectsVol = 1;
    std::vector<Played> effects;
    std::vector<unsigned> stopped;
    int stopAllCount = 0;
    unsigned lastId = 0;
};

class RecordingLog : public engine::Log {
public:
    void write(engine::LogLevel level, const std::string& text) override
    {
        (level == engine::LogLevel::Debug ? lines : problems).push_back(text);
    }
    bool has(const std::string& line) const
    {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    std::vector<std::string> lines;
    std::vector<std::string> problems;
};

inline std::string assetDir()
{
    const char* dir = std::getenv("HEARTSTRINGS_ASSETS");
    return dir ? dir : "";
}

class GameFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // Set before makeRuntime for tests that write files or draw pixels.
    std::string writableDir_;
    std::function<std::unique_ptr<engine::Renderer>()> makeRenderer_;

    // Builds the runtime; frameSize is the window (1024 × 768 landscape by default).
    void makeRuntime(engine::Size frameSize = {1024, 768}, std::uint64_t seed = 1)
    {
        game::resetGlobals();
        engine::RuntimeOptions options;
        options.assetRoot = assetDir();
        options.seed = seed;
        options.frameSize = frameSize;
        options.writableDir = writableDir_;
        engine::Runtime::Backends backends;
        backends.makeRenderer = makeRenderer_;
        auto log = std::make_unique<RecordingLog>();
        auto audio = std::make_unique<RecordingAudio>();
        auto hostPtr = std::make_unique<host::RecordingHost>();
        log_ = log.get();
        audio_ = audio.get();
        host_ = hostPtr.get();
        // Labels measure with the game's font, as on the screen.
        backends.text = engine::sdl::makeTtfMeasurer(options.assetRoot, *log);
        backends.log = std::move(log);
        backends.audio = std::move(audio);
        backends.host = std::move(hostPtr);
        runtime_ = std::make_unique<engine::Runtime>(options, std::move(backends));
        runtime_->director().setWinSize(game::designSizeFor(frameSize));
    }

    // Builds the runtime and runs the launch sequence, as the engine does at start.
    void launch(engine::Size frameSize = {1024, 768}, std::uint64_t seed = 1)
    {
        makeRuntime(frameSize, seed);
        app_ = std::make_unique<game::GameApplication>(ctx());
        runtime_->launch(*app_);
    }

    // Runs a scene directly (without the launch sequence's splash).
    void runScene(engine::Ref<engine::Scene> scene) { director().runWithScene(std::move(scene)); }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) runtime_->frame(kFrame);
    }
    // Advances the game clock by whole frames covering the seconds.
    void wait(double seconds) { frames(int(std::lround(seconds * 60.0))); }
    double now() const { return director().clock(); }

    // Steps frame by frame until the condition holds; the clock then, or -1 after maxSeconds.
    double waitUntil(const std::function<bool()>& condition, double maxSeconds = 30)
    {
        const double end = now() + maxSeconds;
        while (!condition()) {
            if (now() > end) return -1;
            frames(1);
        }
        return now();
    }
    // When the effect is next started (counting from the effects played so far).
    double waitForEffect(const std::string& file, double maxSeconds = 30)
    {
        const int before = audio_->count(file);
        return waitUntil([&] { return audio_->count(file) > before; }, maxSeconds);
    }

    // A tap at a point on the screen (canvas units), down and up one frame apart.
    void tap(float x, float y)
    {
        director().events().queueTouch(engine::TouchPhase::Began, {x, y});
        frames(1);
        director().events().queueTouch(engine::TouchPhase::Ended, {x, y});
        frames(1);
    }
    void touch(engine::TouchPhase phase, float x, float y)
    {
        director().events().queueTouch(phase, {x, y});
        frames(1);
    }
    void backKey()
    {
        director().events().queueKey(engine::KeyCode::Back, true);
        director().events().queueKey(engine::KeyCode::Back, false);
        frames(1);
    }

    // From launch, the level screen with the levels up to this one open and its card in the
    // middle; the centred card is tapped once the screen takes touches.
    void chooseOnLevelScreen(int level)
    {
        launch();
        store().setInt("whichLevel", level);
        store().setInt("whichLastLevel", level);
        game::whichLevel = level;
        director().replaceScene(game::createLevelScreenScene(ctx()));
        frames(1);
        wait(2.1);
        tap(512, 384);
    }

    // Where a node's centre is on the screen.
    static engine::Vec2 onScreen(const engine::Node* node)
    {
        const engine::Size s = node->contentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    void tapNode(const engine::Node* node)
    {
        const engine::Vec2 p = onScreen(node);
        tap(p.x, p.y);
    }

    // The first node under root (depth first) matching the predicate.
    static engine::Node* find(engine::Node* root, const std::function<bool(engine::Node*)>& match)
    {
        if (!root) return nullptr;
        if (match(root)) return root;
        for (const auto& child : root->children())
            if (engine::Node* found = find(child.get(), match)) return found;
        return nullptr;
    }
    engine::Sprite* findSprite(const std::string& image) const
    {
        return dynamic_cast<engine::Sprite*>(find(director().runningScene(), [&](engine::Node* n) {
            auto* s = dynamic_cast<engine::Sprite*>(n);
            return s && s->image() == image;
        }));
    }
    std::string sceneName() const
    {
        return director().runningScene() ? director().runningScene()->name() : std::string();
    }
    // The screen layer: the running scene's first child.
    engine::Node* screen() const
    {
        auto* scene = director().runningScene();
        return scene && !scene->children().empty() ? scene->children().front().get() : nullptr;
    }

    engine::Context& ctx() const { return runtime_->context(); }
    engine::Director& director() const { return runtime_->director(); }
    engine::Store& store() const { return runtime_->store(); }

    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<game::GameApplication> app_;
    RecordingLog* log_ = nullptr;
    RecordingAudio* audio_ = nullptr;
    host::RecordingHost* host_ = nullptr;
};

}  // namespace testing_game
