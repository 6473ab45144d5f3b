// The heaviest frame of the game: level 5's shower held over the foamed face, its rain at
// 1,500 particles, the girl's layers, the bubbles and the tray. Measured as the engine's CPU
// work per frame without rasterising (actions, particles, transforms, draw list), and as the
// whole frame through the offscreen OpenGL renderer at 1024 × 768 with one pixel read back
// (compare with RenderBench's bare SDL_RenderGeometry loop).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/DrawList.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "game/minigames/MakeupSpa.h"
#include "game/shell/GameGlobals.h"

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 1024, kHeight = 768;

class QuietLog : public engine::Log {
public:
    void write(engine::LogLevel, const std::string&) override {}
};

std::string gameAssets()
{
    if (const char* dir = std::getenv("HEARTSTRINGS_ASSETS"); dir && *dir) return dir;
    std::error_code error;
    return (fs::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "assets").string();
}

// Level 5 with the soap done and the shower in the hand, moving over the face every frame.
struct ShowerScene {
    ShowerScene()
    {
        const std::string assets = gameAssets();
        auto quiet = std::make_unique<QuietLog>();
        engine::Log& log = *quiet;
        engine::Runtime::Backends backends;
        backends.log = std::move(quiet);
        backends.text = engine::sdl::makeTtfMeasurer(assets, log);
        backends.makeRenderer = [assets, &log] { return engine::sdl::makeOffscreenRenderer(assets, kWidth, kHeight, log); };
        engine::RuntimeOptions options;
        options.assetRoot = assets;
        runtime = std::make_unique<engine::Runtime>(options, std::move(backends));
        runtime->director().setWinSize({float(kWidth), float(kHeight)});
        game::isIphone5 = true;
        runtime->director().runWithScene(game::MakeupSpa::createScene(runtime->context()));
        spa = dynamic_cast<game::MakeupSpa*>(runtime->director().runningScene()->children().front().get());
        seconds(2.1);
        spa->giftBox->setPosition({-988, 188});
        spa->setAction(6);
        seconds(1.6);
        for (engine::Sprite* bubble : spa->bubbles) bubble->setOpacity(255);
        spa->tools[game::makeup::Shower]->setOpacity(255);
        runtime->director().events().queueTouch(engine::TouchPhase::Began,
                                                spa->convertToWorldSpace(spa->tools[game::makeup::Shower]->position()));
        for (int i = 0; i < 60; ++i) frame();
    }
    void seconds(double s)
    {
        for (int i = 0; i < int(s * 60); ++i) runtime->frame(1.0 / 60);
    }
    // One frame with the finger a little further round a circle over her cheeks.
    void frame()
    {
        turn += 0.05f;
        const engine::Vec2 finger{620 + 90 * std::cos(turn), 380 + 60 * std::sin(turn)};
        runtime->director().events().queueTouch(engine::TouchPhase::Moved, finger);
        runtime->frame(1.0 / 60);
    }
    std::size_t particles() const
    {
        if (spa->dragTool->childCount() == 0) return 0;
        auto* rain = dynamic_cast<engine::ParticleSystem*>(spa->dragTool->children().front().get());
        return rain ? rain->particleCount() : 0;
    }
    engine::sdl::SdlRenderer* renderer() { return dynamic_cast<engine::sdl::SdlRenderer*>(runtime->renderer()); }

    std::unique_ptr<engine::Runtime> runtime;
    game::MakeupSpa* spa = nullptr;
    engine::DrawList list;
    float turn = 0;
};

void BM_ShowerEngineCpuOnly(benchmark::State& state)
{
    ShowerScene shower;
    if (shower.particles() == 0) return state.SkipWithError("no shower in the hand (are the game's assets built?)");
    for (auto _ : state) {
        shower.frame();
        shower.runtime->director().buildDrawList(shower.list);
        benchmark::DoNotOptimize(shower.list.vertices().data());
    }
    state.counters["particles"] = double(shower.particles());
    state.counters["vertices"] = double(shower.list.vertices().size());
}
BENCHMARK(BM_ShowerEngineCpuOnly)->Unit(benchmark::kMicrosecond);

void BM_ShowerWholeFrame(benchmark::State& state)
{
    ShowerScene shower;
    engine::sdl::SdlRenderer* renderer = shower.renderer();
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    if (shower.particles() == 0) return state.SkipWithError("no shower in the hand (are the game's assets built?)");
    SDL_Renderer* r = renderer->sdlRenderer();
    for (auto _ : state) {
        shower.frame();
        shower.runtime->director().buildDrawList(shower.list);
        renderer->present(shower.list);
        Uint32 pixel = 0;
        const SDL_Rect one{kWidth / 2, kHeight / 2, 1, 1};
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["commands"] = double(shower.list.commands().size());
}
BENCHMARK(BM_ShowerWholeFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
