#pragma once
// A scene's frames drawn two ways in one run, frame by frame in turn: through the engine (its
// logic, its draw list, its renderer) and as a bare SDL_RenderGeometry loop of that same
// frame's quads, prepared beforehand (textures looked up, vertices in pixels). Both draw into
// the same offscreen picture and read one pixel back, so each has really finished. The
// engine's CPU part (logic and draw list) is also timed apart, between the draws, where the
// caches hold what drawing left in them rather than only the engine's own data. Each steady
// frame's heap allocations are counted too (the program includes CountingAllocator.h).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <functional>
#include <vector>

#include "BenchRuntime.h"
#include "CountingAllocator.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/sdl/SdlRenderer.h"

namespace bench {

struct BareCommand {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> vertices;
};

// The list's quads as SDL takes them, for a width × height picture of the canvas.
inline std::vector<BareCommand> bareFrame(engine::sdl::SdlRenderer& renderer, const engine::DrawList& list,
                                          engine::Size canvas, int width = kWidth, int height = kHeight)
{
    const float sx = float(width) / canvas.width, sy = float(height) / canvas.height;
    std::vector<BareCommand> out;
    for (const engine::DrawCommand& cmd : list.commands()) {
        SDL_Texture* texture = nullptr;
        if (cmd.vertexCount == 0 || !renderer.textures().lookup(cmd.texture, texture)) continue;
        BareCommand bare{texture, engine::sdl::SdlRenderer::blendMode(cmd.blend), {}};
        bare.vertices.reserve(cmd.vertexCount);
        for (std::size_t i = 0; i < cmd.vertexCount; ++i) {
            const engine::Vertex& v = list.vertices()[cmd.firstVertex + i];
            const Uint32 a = v.color.a;
            bare.vertices.push_back({{v.x * sx, float(height) - v.y * sy},
                                     {Uint8(engine::sdl::mul255(v.color.r, a)), Uint8(engine::sdl::mul255(v.color.g, a)),
                                      Uint8(engine::sdl::mul255(v.color.b, a)), Uint8(a)},
                                     {v.u, v.v}});
        }
        out.push_back(std::move(bare));
    }
    return out;
}

inline void drawBare(SDL_Renderer* r, const std::vector<BareCommand>& frame)
{
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const BareCommand& cmd : frame) {
        if (cmd.texture) SDL_SetTextureBlendMode(cmd.texture, cmd.blend);
        else SDL_SetRenderDrawBlendMode(r, cmd.blend);
        SDL_RenderGeometry(r, cmd.texture, cmd.vertices.data(), int(cmd.vertices.size()), nullptr, 0);
    }
}

// Runs `step` (one frame of the scene's logic) once an iteration, then times the engine's
// frame and the bare loop of its quads one after the other. The iteration's time is the
// engine's whole frame; the counters give the bare frame, the ratio and the engine's CPU part
// between draws.
inline void engineBesideBare(benchmark::State& state, engine::sdl::SdlRenderer& renderer, engine::Director& director,
                             engine::DrawList& list, const std::function<void()>& step)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    SDL_Renderer* r = renderer.sdlRenderer();
    double engineFrame = 0, engineCpu = 0, bare = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        step();
        director.buildDrawList(list);
        const auto built = Clock::now();
        drawList(renderer, list);
        renderer.textures().endFrame();
        readBack(r);
        const auto drawn = Clock::now();
        const std::vector<BareCommand> quads = bareFrame(renderer, list, director.winSize());
        const auto bareStart = Clock::now();
        drawBare(r, quads);
        readBack(r);
        const auto bareEnd = Clock::now();
        engineCpu += seconds(built - start);
        engineFrame += seconds(drawn - start);
        bare += seconds(bareEnd - bareStart);
        state.SetIterationTime(seconds(drawn - start));
    }
    const double n = double(state.iterations());
    state.counters["bare_ms"] = bare / n * 1e3;
    state.counters["engine_over_bare"] = engineFrame / bare;
    state.counters["cpu_between_draws_us"] = engineCpu / n * 1e6;
    state.counters["commands"] = double(list.commands().size());
}

// The heap allocations a frame makes, after a warm-up: in its logic (the game's own steps:
// a face that changes, a callback that is made) and in building its draw list.
struct FrameAllocations {
    double logic = 0, drawList = 0;
};

inline FrameAllocations steadyAllocations(engine::Director& director, engine::DrawList& list,
                                          const std::function<void()>& step, int frames = 120)
{
    for (int i = 0; i < 30; ++i) {
        step();
        director.buildDrawList(list);
    }
    long logic = 0, drawList = 0;
    for (int i = 0; i < frames; ++i) {
        const long start = allocationCount();
        step();
        const long stepped = allocationCount();
        director.buildDrawList(list);
        logic += stepped - start;
        drawList += allocationCount() - stepped;
    }
    return {double(logic) / frames, double(drawList) / frames};
}

inline void reportAllocations(benchmark::State& state, const FrameAllocations& a)
{
    state.counters["allocs_logic_per_frame"] = a.logic;
    state.counters["allocs_draw_list_per_frame"] = a.drawList;
}

}  // namespace bench
