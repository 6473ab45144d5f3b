// The heaviest frame of the game: level 5's shower held over the foamed face, its rain at
// 1,500 particles, the girl's layers, the bubbles and the tray. Measured as the engine's CPU
// work per frame without rasterising (actions, particles, transforms, draw list: on warm
// caches, since nothing is drawn between the frames), and as the whole frame through the
// offscreen OpenGL renderer at 1024 × 768 beside a bare SDL_RenderGeometry loop of the same
// frame's quads, frame by frame in one run (BareComparison.h), with the CPU part timed again
// between the draws and the heap allocations of a frame counted.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>

#include "BareComparison.h"
#include "BenchRuntime.h"
#include "engine/DrawList.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlRenderer.h"
#include "game/minigames/MakeupSpa.h"
#include "game/shell/GameGlobals.h"

namespace {

using bench::kHeight;
using bench::kWidth;

// Level 5 with the soap done and the shower in the hand, moving over the face every frame.
struct ShowerScene {
    ShowerScene()
    {
        runtime = bench::makeRuntime(bench::gameAssets(), true);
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
        bench::stepFrames(*runtime, int(s * 60));
    }
    // One frame with the finger a little further round a circle over her cheeks.
    void frame()
    {
        turn += 0.05f;
        const engine::Vec2 finger{620 + 90 * std::cos(turn), 380 + 60 * std::sin(turn)};
        runtime->director().events().queueTouch(engine::TouchPhase::Moved, finger);
        runtime->frame(bench::kFrame);
    }
    std::size_t particles() const
    {
        if (spa->dragTool->childCount() == 0) return 0;
        auto* rain = dynamic_cast<engine::ParticleSystem*>(spa->dragTool->children().front().get());
        return rain ? rain->particleCount() : 0;
    }
    engine::sdl::SdlRenderer* renderer() { return bench::offscreenRenderer(*runtime); }

    std::unique_ptr<engine::Runtime> runtime;
    game::MakeupSpa* spa = nullptr;
    engine::DrawList list;
    float turn = 0;
};

void BM_ShowerEngineCpuOnly(benchmark::State& state)
{
    ShowerScene shower;
    if (shower.particles() == 0) return state.SkipWithError("no shower in the hand (are the game's assets built?)");
    state.SetLabel("warm caches: nothing drawn between frames");
    for (auto _ : state) {
        shower.frame();
        shower.runtime->director().buildDrawList(shower.list);
        benchmark::DoNotOptimize(shower.list.vertices().data());
    }
    state.counters["particles"] = double(shower.particles());
    state.counters["vertices"] = double(shower.list.vertices().size());
    bench::reportAllocations(state, bench::steadyAllocations(shower.runtime->director(), shower.list, [&] { shower.frame(); }));
}
BENCHMARK(BM_ShowerEngineCpuOnly)->Unit(benchmark::kMicrosecond);

void BM_ShowerFrameBesideBareLoop(benchmark::State& state)
{
    ShowerScene shower;
    engine::sdl::SdlRenderer* renderer = shower.renderer();
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    if (shower.particles() == 0) return state.SkipWithError("no shower in the hand (are the game's assets built?)");
    bench::engineBesideBare(state, *renderer, shower.runtime->director(), shower.list, [&] { shower.frame(); });
    state.counters["particles"] = double(shower.particles());
}
BENCHMARK(BM_ShowerFrameBesideBareLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
