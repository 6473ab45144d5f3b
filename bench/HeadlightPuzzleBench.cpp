// What a frame of level 7's headlight puzzle costs while a piece is dragged: the headlight
// zoomed to the whole canvas over the dimmed garage, the scattered pieces, the waiting girl
// with her loops, and one move event a frame. Measured as the engine's own CPU work
// (input, actions, draw list, no rasterising) and as the whole frame drawn by the offscreen
// OpenGL renderer at 1024 × 768, read back so that it has really finished; compare the
// latter with RenderBench's bare SDL_RenderGeometry loop.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "game/minigames/ScootyRepair.h"
#include "game/minigames/ScootyRepairTables.h"
#include "game/shell/GameGlobals.h"

namespace {

namespace fs = std::filesystem;
namespace sr = game::scooty_repair;
constexpr int kWidth = 1024, kHeight = 768;
constexpr double kFrame = 1.0 / 60;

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

// Level 7 with its headlight open and its pieces scattered, a piece under the finger.
struct Puzzle {
    explicit Puzzle(bool withRenderer)
    {
        const std::string assets = gameAssets();
        auto quiet = std::make_unique<QuietLog>();
        engine::Log& log = *quiet;
        engine::Runtime::Backends backends;
        backends.log = std::move(quiet);
        backends.text = engine::sdl::makeTtfMeasurer(assets, log);
        if (withRenderer)
            backends.makeRenderer = [assets, &log] {
                return engine::sdl::makeOffscreenRenderer(assets, kWidth, kHeight, log);
            };
        engine::RuntimeOptions options;
        options.assetRoot = assets;
        options.seed = 1;
        runtime = std::make_unique<engine::Runtime>(options, std::move(backends));
        runtime->director().setWinSize({float(kWidth), float(kHeight)});
        game::isIphone5 = true;
        runtime->director().runWithScene(game::ScootyRepair::createScene(runtime->context()));
        level = dynamic_cast<game::ScootyRepair*>(runtime->director().runningScene()->children().front().get());
        frames(2.5);
        // The tasks before the puzzle are not what is measured: open the headlight directly.
        level->headLightLayer->setTag(sr::ReadyToOpen);
        touch(engine::TouchPhase::Began, sr::kHeadlightPrompt);
        touch(engine::TouchPhase::Ended, sr::kHeadlightPrompt);
        frames(1.5);
        touch(engine::TouchPhase::Began, sr::kPartScatter[1]);
    }
    bool ready() const { return level && level->selectedPart == 1; }
    void frames(double seconds)
    {
        for (long i = std::lround(seconds * 60); i > 0; --i) runtime->frame(kFrame);
    }
    void touch(engine::TouchPhase phase, engine::Vec2 layerPoint)
    {
        runtime->director().events().queueTouch(phase, level->convertToWorldSpace(layerPoint));
        runtime->frame(kFrame);
    }
    // One frame with the piece moved along a circle that stays clear of its home.
    void dragFrame()
    {
        angle += 0.05f;
        const engine::Vec2 at = sr::kPartScatter[1] + engine::Vec2(40 * std::cos(angle), 40 * std::sin(angle));
        runtime->director().events().queueTouch(engine::TouchPhase::Moved, level->convertToWorldSpace(at));
        runtime->frame(kFrame);
        runtime->director().buildDrawList(list);
    }

    std::unique_ptr<engine::Runtime> runtime;
    game::ScootyRepair* level = nullptr;
    engine::DrawList list;
    float angle = 0;
};

void BM_PuzzleFrameEngineCpu(benchmark::State& state)
{
    Puzzle puzzle(false);
    if (!puzzle.ready()) return state.SkipWithError("the puzzle did not open (are the game's assets built?)");
    for (auto _ : state) {
        puzzle.dragFrame();
        benchmark::DoNotOptimize(puzzle.list.vertices().data());
    }
    state.counters["commands"] = double(puzzle.list.commands().size());
}
BENCHMARK(BM_PuzzleFrameEngineCpu)->Unit(benchmark::kMicrosecond);

void BM_PuzzleFrameRendered(benchmark::State& state)
{
    Puzzle puzzle(true);
    auto* renderer = dynamic_cast<engine::sdl::SdlRenderer*>(puzzle.runtime->renderer());
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    if (!puzzle.ready()) return state.SkipWithError("the puzzle did not open (are the game's assets built?)");
    SDL_Renderer* r = renderer->sdlRenderer();
    for (auto _ : state) {
        puzzle.dragFrame();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        renderer->draw(puzzle.list, {float(kWidth), float(kHeight)}, kWidth, kHeight);
        Uint32 pixel = 0;
        const SDL_Rect one{kWidth / 2, kHeight / 2, 1, 1};
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["commands"] = double(puzzle.list.commands().size());
}
BENCHMARK(BM_PuzzleFrameRendered)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
