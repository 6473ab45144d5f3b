#pragma once
// What every frame benchmark sets up the same way: a log that keeps quiet (missing assets
// would flood the figures), the built game's assets, a runtime measuring text with the game's
// font and drawing into an offscreen OpenGL picture, stepping the fixed clock, and drawing a
// frame and reading one pixel back so that the renderer has really finished it.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TtfMeasurer.h"

namespace bench {

constexpr int kWidth = 1024, kHeight = 768;
constexpr double kFrame = 1.0 / 60;

class QuietLog : public engine::Log {
public:
    void write(engine::LogLevel, const std::string&) override {}
};

// The p-th percentile (0..100) of the values, the nearest one; 0 when there are none.
inline double percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p / 100 * double(values.size() - 1) + 0.5))];
}

// The folder holding the bench programs' build: the assets folder sits in it.
inline std::filesystem::path buildDir()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path();
}

// The built game's assets: HEARTSTRINGS_ASSETS, or the assets folder of this build.
inline std::string gameAssets()
{
    if (const char* dir = std::getenv("HEARTSTRINGS_ASSETS"); dir && *dir) return dir;
    return (buildDir() / "assets").string();
}

// A runtime on the assets with a quiet log and the game's font; with pixels, the offscreen
// renderer at width × height. The options' asset root is set to the assets.
inline std::unique_ptr<engine::Runtime> makeRuntime(const std::string& assets, bool pixels,
                                                    engine::RuntimeOptions options = {}, int width = kWidth,
                                                    int height = kHeight)
{
    auto quiet = std::make_unique<QuietLog>();
    engine::Log& log = *quiet;
    engine::Runtime::Backends backends;
    backends.log = std::move(quiet);
    backends.text = engine::sdl::makeTtfMeasurer(assets, log);
    // The log lives as long as the runtime that owns it, and so does the renderer.
    if (pixels)
        backends.makeRenderer = [assets, &log, width, height] {
            return engine::sdl::makeOffscreenRenderer(assets, width, height, log);
        };
    options.assetRoot = assets;
    return std::make_unique<engine::Runtime>(options, std::move(backends));
}

// The game's font opened at every size a label may use, with its glyphs (the warming a run
// starts at its first label), waited for.
inline void warmFonts(engine::sdl::TtfMeasurer& fonts)
{
    fonts.lineHeight("ARLRDBD.ttf", 50);
    while (fonts.warming() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

inline void stepFrames(engine::Runtime& runtime, long n)
{
    for (long i = 0; i < n; ++i) runtime.frame(kFrame);
}

inline engine::sdl::SdlRenderer* offscreenRenderer(engine::Runtime& runtime)
{
    return dynamic_cast<engine::sdl::SdlRenderer*>(runtime.renderer());
}

// Reads back the middle pixel, which waits for the renderer to finish the frame.
inline void readBack(SDL_Renderer* r, int width = kWidth, int height = kHeight)
{
    Uint32 pixel = 0;
    const SDL_Rect one{width / 2, height / 2, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

// Clears to black and draws the list over the whole picture, the canvas being the picture's size.
inline void drawList(engine::sdl::SdlRenderer& renderer, const engine::DrawList& list, int width = kWidth,
                     int height = kHeight)
{
    SDL_SetRenderDrawColor(renderer.sdlRenderer(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.sdlRenderer());
    renderer.draw(list, {float(width), float(height)}, width, height);
}

// The whole frame drawn and finished.
inline void drawAndReadBack(engine::sdl::SdlRenderer& renderer, const engine::DrawList& list, int width = kWidth,
                            int height = kHeight)
{
    drawList(renderer, list, width, height);
    readBack(renderer.sdlRenderer(), width, height);
}

}  // namespace bench
