// The heavy frames of the game itself, each measured three ways: the engine's own CPU work
// for a frame (actions, timers, the draw list; nothing rasterised), the whole frame drawn
// through the engine's renderer, and the same frames' quads drawn by a bare
// SDL_RenderGeometry loop on the same offscreen OpenGL renderer (the yardstick). Every timed
// frame reads back one pixel, so the renderer has really finished it.
//   MainScreen: two seconds of the main screen's tableau, from one second after it has faded in.
//   FirstDayBusiest: the two seconds of level 1 around its frame with the most to draw, as
//   the built-in player plays it (found by playing the level once, frame by frame).
// The game's assets come from HEARTSTRINGS_ASSETS or the assets folder of this build.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BenchRuntime.h"
#include "app/lib/Autoplay.h"
#include "app/lib/GameInstance.h"
#include "engine/DrawList.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "game/shell/SceneHelpers.h"

namespace {

namespace fs = std::filesystem;
using bench::gameAssets;
using bench::kFrame;
using bench::kHeight;
using bench::kWidth;
constexpr long kWindow = 120;  // frames in a measured stretch

bool haveAssets() { return fs::exists(fs::path(gameAssets()) / "ARLRDBD.ttf"); }

// The whole game on the fixed clock, drawn (if asked) into a 1024 × 768 offscreen picture;
// with a player, the built-in one plays it.
struct GameRun {
    explicit GameRun(bool pixels, bool player)
    {
        const std::string assets = gameAssets();
        engine::RuntimeOptions options;
        options.seed = 1;
        options.frameSize = {float(kWidth), float(kHeight)};
        runtime = bench::makeRuntime(assets, pixels, options);
        heartstrings::Options game;
        game.assetDir = assets;
        game.headless = true;
        instance = heartstrings::makeApplication(runtime->context(), game);
        if (player) {
            autoplay = std::make_unique<heartstrings::Autoplay>(runtime->context());
            autoplay->attach(runtime->director());
        }
        runtime->launch(*instance.application);
    }

    engine::Director& director() { return runtime->director(); }
    std::string sceneName() { return director().runningScene() ? director().runningScene()->name() : ""; }
    engine::sdl::SdlRenderer* renderer() { return bench::offscreenRenderer(*runtime); }
    void frame() { runtime->frame(kFrame); }
    void frames(long n) { bench::stepFrames(*runtime, n); }
    void buildList() { director().buildDrawList(list); }
    void draw()
    {
        engine::sdl::SdlRenderer* r = renderer();
        SDL_SetRenderDrawColor(r->sdlRenderer(), 0, 0, 0, 255);
        SDL_RenderClear(r->sdlRenderer());
        r->draw(list, director().winSize(), kWidth, kHeight);
        r->textures().endFrame();
    }

    std::unique_ptr<engine::Runtime> runtime;
    heartstrings::GameInstance instance;
    std::unique_ptr<heartstrings::Autoplay> autoplay;
    engine::DrawList list;
};

// The frames measured: two seconds from a given frame on, the same for all three ways.
struct Stretch {
    long start = 0;
    long frames = 0;
};

Stretch mainScreenStretch()
{
    GameRun run(false, false);
    long frame = 0;
    while (run.sceneName() != "MainScreen" && frame < 600) {
        run.frame();
        ++frame;
    }
    return {frame + 60, kWindow};
}

// The frame of level 1 with the most vertices to draw, as the player plays it.
Stretch firstDayStretch()
{
    static const Stretch stretch = [] {
        GameRun run(false, true);
        long frame = 0, busiest = -1;
        std::size_t most = 0;
        bool entered = false;
        while (frame < 60 * 300 && !run.autoplay->finished()) {
            run.frame();
            ++frame;
            if (run.sceneName() != "FirstDay") {
                if (entered) break;
                continue;
            }
            entered = true;
            run.buildList();
            if (run.list.vertices().size() > most) {
                most = run.list.vertices().size();
                busiest = frame;
            }
        }
        return Stretch{busiest - kWindow / 2, kWindow};
    }();
    return stretch;
}

std::unique_ptr<GameRun> startAt(const Stretch& stretch, bool pixels, bool player)
{
    auto run = std::make_unique<GameRun>(pixels, player);
    run->frames(stretch.start);
    return run;
}

bool canMeasure(benchmark::State& state, const Stretch& stretch)
{
    if (!haveAssets()) state.SkipWithError("no game assets");
    else if (stretch.start <= 0) state.SkipWithError("the scene was not reached");
    else if (state.max_iterations > stretch.frames) state.SkipWithError("more frames than the stretch has");
    else return true;
    return false;
}

void engineCpu(benchmark::State& state, Stretch (*where)(), bool player)
{
    const Stretch stretch = haveAssets() ? where() : Stretch{};
    if (!canMeasure(state, stretch)) return;
    auto run = startAt(stretch, false, player);
    for (auto _ : state) {
        run->frame();
        run->buildList();
        benchmark::DoNotOptimize(run->list.vertices().data());
    }
    state.counters["vertices"] = double(run->list.vertices().size());
    state.counters["commands"] = double(run->list.commands().size());
}

// Every picture the stretch shows, found by playing it once without pixels: a running game
// has them loaded, so they are loaded before the timing starts. (Text changes from frame to
// frame and is painted as it changes, which is part of the engine's frame.)
std::set<std::string> imagesOf(const Stretch& stretch, bool player)
{
    auto run = startAt(stretch, false, player);
    std::set<std::string> images;
    for (long i = 0; i < stretch.frames; ++i) {
        run->frame();
        run->buildList();
        for (const engine::DrawCommand& cmd : run->list.commands())
            if (cmd.texture.kind == engine::TextureSource::Kind::Image) images.insert(cmd.texture.image->name);
    }
    return images;
}

void wholeFrame(benchmark::State& state, Stretch (*where)(), bool player)
{
    const Stretch stretch = haveAssets() ? where() : Stretch{};
    if (!canMeasure(state, stretch)) return;
    auto run = startAt(stretch, true, player);
    if (!run->renderer()) return state.SkipWithError("no offscreen renderer");
    for (const std::string& image : imagesOf(stretch, player)) {
        const engine::TextureSource source = engine::TextureSource::of(run->runtime->context().images().info(image));
        SDL_Texture* texture = nullptr;
        run->renderer()->textures().lookup(source, texture);
    }
    run->buildList();
    run->draw();
    bench::readBack(run->renderer()->sdlRenderer());
    for (auto _ : state) {
        run->frame();
        run->buildList();
        run->draw();
        bench::readBack(run->renderer()->sdlRenderer());
    }
}

// One frame's quads, made ready for SDL beforehand: textures looked up, vertices in pixels.
struct BareCommand {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> vertices;
};

std::vector<BareCommand> bareFrame(GameRun& run)
{
    engine::sdl::SdlRenderer* r = run.renderer();
    const engine::Size canvas = run.director().winSize();
    const float sx = kWidth / canvas.width, sy = kHeight / canvas.height;
    std::vector<BareCommand> out;
    for (const engine::DrawCommand& cmd : run.list.commands()) {
        SDL_Texture* texture = nullptr;
        if (cmd.vertexCount == 0 || !r->textures().lookup(cmd.texture, texture)) continue;
        BareCommand bare{texture, engine::sdl::SdlRenderer::blendMode(cmd.blend), {}};
        for (std::size_t i = 0; i < cmd.vertexCount; ++i) {
            const engine::Vertex& v = run.list.vertices()[cmd.firstVertex + i];
            const Uint32 a = v.color.a;
            bare.vertices.push_back({{v.x * sx, kHeight - v.y * sy},
                                     {Uint8(engine::sdl::mul255(v.color.r, a)), Uint8(engine::sdl::mul255(v.color.g, a)),
                                      Uint8(engine::sdl::mul255(v.color.b, a)), Uint8(a)},
                                     {v.u, v.v}});
        }
        out.push_back(std::move(bare));
    }
    return out;
}

void bareLoop(benchmark::State& state, Stretch (*where)(), bool player)
{
    const Stretch stretch = haveAssets() ? where() : Stretch{};
    if (!canMeasure(state, stretch)) return;
    auto run = startAt(stretch, true, player);
    if (!run->renderer()) return state.SkipWithError("no offscreen renderer");
    // The frames the engine draws in its own benchmark, every one prepared up front.
    std::vector<std::vector<BareCommand>> frames;
    for (long i = 0; i < stretch.frames; ++i) {
        run->frame();
        run->buildList();
        frames.push_back(bareFrame(*run));
    }
    SDL_Renderer* r = run->renderer()->sdlRenderer();
    std::size_t next = 0;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const BareCommand& cmd : frames[next]) {
            if (cmd.texture) SDL_SetTextureBlendMode(cmd.texture, cmd.blend);
            else SDL_SetRenderDrawBlendMode(r, cmd.blend);
            SDL_RenderGeometry(r, cmd.texture, cmd.vertices.data(), int(cmd.vertices.size()), nullptr, 0);
        }
        bench::readBack(r);
        next = (next + 1) % frames.size();
    }
}

void BM_MainScreenEngineCpu(benchmark::State& state) { engineCpu(state, mainScreenStretch, false); }
void BM_MainScreenFrame(benchmark::State& state) { wholeFrame(state, mainScreenStretch, false); }
void BM_MainScreenBareLoop(benchmark::State& state) { bareLoop(state, mainScreenStretch, false); }
void BM_FirstDayBusiestEngineCpu(benchmark::State& state) { engineCpu(state, firstDayStretch, true); }
void BM_FirstDayBusiestFrame(benchmark::State& state) { wholeFrame(state, firstDayStretch, true); }
void BM_FirstDayBusiestBareLoop(benchmark::State& state) { bareLoop(state, firstDayStretch, true); }

// A stretch is played once per repetition, from a fresh start.
BENCHMARK(BM_MainScreenEngineCpu)->Unit(benchmark::kMicrosecond)->Iterations(kWindow)->Repetitions(5);
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMillisecond)->Iterations(kWindow)->Repetitions(5);
BENCHMARK(BM_MainScreenBareLoop)->Unit(benchmark::kMillisecond)->Iterations(kWindow)->Repetitions(5);
BENCHMARK(BM_FirstDayBusiestEngineCpu)->Unit(benchmark::kMicrosecond)->Iterations(kWindow)->Repetitions(5);
BENCHMARK(BM_FirstDayBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(kWindow)->Repetitions(5);
BENCHMARK(BM_FirstDayBusiestBareLoop)->Unit(benchmark::kMillisecond)->Iterations(kWindow)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
