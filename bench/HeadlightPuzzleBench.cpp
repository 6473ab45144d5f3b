// What a frame of level 7's headlight puzzle costs while a piece is dragged: the headlight
// zoomed to the whole canvas over the dimmed garage, the scattered pieces, the waiting girl
// with her loops, and one move event a frame. Measured as the engine's own CPU work
// (input, actions, draw list, no rasterising; on warm caches, since nothing is drawn between
// the frames) and as the whole frame drawn by the offscreen OpenGL renderer at 1024 × 768,
// read back so that it has really finished, beside a bare SDL_RenderGeometry loop of the same
// frame's quads, frame by frame in one run (BareComparison.h), with the CPU part timed again
// between the draws and the heap allocations of a frame counted.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "BareComparison.h"
#include "BenchRuntime.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlRenderer.h"
#include "game/minigames/ScootyRepair.h"
#include "game/minigames/ScootyRepairTables.h"
#include "game/shell/GameGlobals.h"

namespace {

namespace sr = game::scooty_repair;
using bench::kFrame;
using bench::kHeight;
using bench::kWidth;

// Level 7 with its headlight open and its pieces scattered, a piece under the finger.
struct Puzzle {
    explicit Puzzle(bool withRenderer)
    {
        engine::RuntimeOptions options;
        options.seed = 1;
        runtime = bench::makeRuntime(bench::gameAssets(), withRenderer, options);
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
        bench::stepFrames(*runtime, std::lround(seconds * 60));
    }
    void touch(engine::TouchPhase phase, engine::Vec2 layerPoint)
    {
        runtime->director().events().queueTouch(phase, level->convertToWorldSpace(layerPoint));
        runtime->frame(kFrame);
    }
    // One frame with the piece moved along a circle that stays clear of its home.
    void dragFrame()
    {
        moveFrame();
        runtime->director().buildDrawList(list);
    }
    void moveFrame()
    {
        angle += 0.05f;
        const engine::Vec2 at = sr::kPartScatter[1] + engine::Vec2(40 * std::cos(angle), 40 * std::sin(angle));
        runtime->director().events().queueTouch(engine::TouchPhase::Moved, level->convertToWorldSpace(at));
        runtime->frame(kFrame);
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
    state.SetLabel("warm caches: nothing drawn between frames");
    for (auto _ : state) {
        puzzle.dragFrame();
        benchmark::DoNotOptimize(puzzle.list.vertices().data());
    }
    state.counters["commands"] = double(puzzle.list.commands().size());
    bench::reportAllocations(state, bench::steadyAllocations(puzzle.runtime->director(), puzzle.list, [&] { puzzle.moveFrame(); }));
}
BENCHMARK(BM_PuzzleFrameEngineCpu)->Unit(benchmark::kMicrosecond);

void BM_PuzzleFrameBesideBareLoop(benchmark::State& state)
{
    Puzzle puzzle(true);
    engine::sdl::SdlRenderer* renderer = bench::offscreenRenderer(*puzzle.runtime);
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    if (!puzzle.ready()) return state.SkipWithError("the puzzle did not open (are the game's assets built?)");
    bench::engineBesideBare(state, *renderer, puzzle.runtime->director(), puzzle.list, [&] { puzzle.moveFrame(); });
}
BENCHMARK(BM_PuzzleFrameBesideBareLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
