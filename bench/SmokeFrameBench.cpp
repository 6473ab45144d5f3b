// Level 6's busiest frame: the garage with the girl, the broken scooter and the dustbin's
// dust cloud of 1,000 particles, played up to that moment with real drags and then kept at
// its peak (the cloud goes on pouring). Measured: the engine's CPU work for a frame without
// rasterising (on warm caches: nothing is drawn between the frames), and the whole frame
// through the offscreen OpenGL renderer at 1024 × 768 beside a bare SDL_RenderGeometry loop of
// the same frame's quads, frame by frame in one run (BareComparison.h), with the CPU part
// timed again between the draws and the heap allocations of a frame counted.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>

#include "BareComparison.h"
#include "BenchRuntime.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlRenderer.h"
#include "game/minigames/ScootyBreaking.h"
#include "game/shell/GameApplication.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Navigation.h"

namespace {

using bench::kFrame;
using bench::kHeight;
using bench::kWidth;

// Level 6 played to its dust cloud on the virtual clock.
struct SmokeScene {
    SmokeScene()
    {
        engine::RuntimeOptions options;
        options.seed = 1;
        runtime = bench::makeRuntime(bench::gameAssets(), true, options);
        runtime->director().setWinSize({float(kWidth), float(kHeight)});
        app = std::make_unique<game::GameApplication>(runtime->context());
        runtime->launch(*app);
        runtime->director().replaceScene(game::createLevelScene(runtime->context(), 6));
        play();
    }

    void wait(double seconds)
    {
        for (long i = std::lround(seconds / kFrame); i > 0; --i) runtime->frame(kFrame);
    }
    // Canvas points, as the runner's drag command makes them.
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds)
    {
        auto& events = runtime->director().events();
        events.queueTouch(engine::TouchPhase::Began, from);
        runtime->frame(kFrame);
        const long frames = std::lround(seconds / kFrame);
        for (long i = 1; i <= frames; ++i) {
            events.queueTouch(engine::TouchPhase::Moved, from + (to - from) * (float(i) / float(frames)));
            if (i == frames) events.queueTouch(engine::TouchPhase::Ended, to);
            runtime->frame(kFrame);
        }
    }
    void play()
    {
        wait(5.6);
        const engine::Vec2 hammer{849.6f, 109}, headLight{312.8f, 532}, scratch2{327.2f, 368}, scratch1{316, 211};
        const engine::Vec2 toolRest{745.6f, 164}, tyre{317.6f, 100}, dustbinMarker{312.8f, 642};
        engine::Vec2 finger = hammer;
        for (engine::Vec2 target : {headLight, scratch2, scratch1}) {
            drag(finger, target, 0.4);
            wait(1.3);
            finger = target;
        }
        wait(0.6);
        drag(toolRest, tyre, 0.4);
        wait(4.5);
        drag(toolRest, dustbinMarker, 0.6);
        wait(1.8);
        if ((level = dynamic_cast<game::ScootyBreaking*>(runtime->director().runningScene()->children().front().get())))
            if (level->smoke) level->smoke->setDuration(-1);
    }
    engine::ParticleSystem* smoke() const { return level ? level->smoke : nullptr; }
    engine::sdl::SdlRenderer* renderer() { return bench::offscreenRenderer(*runtime); }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<game::GameApplication> app;
    game::ScootyBreaking* level = nullptr;
    engine::DrawList list;
};

void BM_SmokeFrameEngineCpu(benchmark::State& state)
{
    SmokeScene scene;
    if (!scene.smoke()) return state.SkipWithError("the level did not reach its dust cloud");
    state.SetLabel("warm caches: nothing drawn between frames");
    for (auto _ : state) {
        scene.runtime->frame(kFrame);
        scene.runtime->director().buildDrawList(scene.list);
        benchmark::DoNotOptimize(scene.list.vertices().data());
    }
    state.counters["particles"] = double(scene.smoke()->particleCount());
    state.counters["vertices"] = double(scene.list.vertices().size());
    bench::reportAllocations(state, bench::steadyAllocations(scene.runtime->director(), scene.list, [&] { scene.runtime->frame(kFrame); }));
}
BENCHMARK(BM_SmokeFrameEngineCpu)->Unit(benchmark::kMicrosecond);

void BM_SmokeFrameBesideBareLoop(benchmark::State& state)
{
    SmokeScene scene;
    if (!scene.smoke()) return state.SkipWithError("the level did not reach its dust cloud");
    engine::sdl::SdlRenderer* renderer = scene.renderer();
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    bench::engineBesideBare(state, *renderer, scene.runtime->director(), scene.list, [&] { scene.runtime->frame(kFrame); });
    state.counters["particles"] = double(scene.smoke()->particleCount());
}
BENCHMARK(BM_SmokeFrameBesideBareLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
