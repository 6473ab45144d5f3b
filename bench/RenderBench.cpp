// What one busy frame costs on the offscreen OpenGL renderer at 1024 × 768: 300 translucent,
// rotated sprites drawn through the engine against the same quads drawn by a bare
// SDL_RenderGeometry loop; the engine's own CPU work for that frame without rasterising;
// and the time from nothing to the game's first frame. Every timed frame reads back one
// pixel, so the renderer has really finished it. Peak memory is printed at the end.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchRuntime.h"
#include "app/lib/GameInstance.h"
#include "engine/Actions.h"
#include "engine/DrawList.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

namespace fs = std::filesystem;
// The drawing helpers called below without a size fall back on bench's own 1024 × 768, so a
// different size here must also be passed to them.
constexpr int kWidth = 1024, kHeight = 768, kSprites = 300, kSide = 64;

// A folder with one soft-edged 64 × 64 picture, made once for the whole run.
const std::string& assetFolder()
{
    // Built on the first call and kept, so later calls return the same path. The process id in the
    // name keeps runs going on at the same time apart.
    static const std::string dir = [] {
        const fs::path path = fs::temp_directory_path() / ("hs-bench-" + std::to_string(getpid()));
        fs::create_directories(path);
        engine::sdl::SurfacePtr s = engine::sdl::makeSurface(kSide, kSide);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Distance from the centre in radii. Alpha falls as 1 - d², so d = 0.5 gives 191,
                // and from d = 1 outwards it is 0, which keeps a negative value from being
                // converted to unsigned.
                const float d = std::hypot(x - kSide / 2.0f, y - kSide / 2.0f) / (kSide / 2.0f);
                const Uint32 a = d >= 1 ? 0 : Uint32(255 * (1 - d * d));
                // Each channel stays within its byte, so none spills into its neighbour: 80 + 2x
                // runs from 80 to 206 and 200 - y from 200 down to 137.
                engine::sdl::pixelAt(*s, x, y) = a << 24 | Uint32(255) << 16 | Uint32(80 + x * 2) << 8 | Uint32(200 - y);
            }
        }
        IMG_SavePNG(s.get(), (path / "ball.png").c_str());
        return path.string();
    }();
    return dir;
}

// Where one sprite stands, with y upwards and the rotation in degrees. The engine's scene and the
// bare loop both start from these values.
struct Placement {
    float x, y, rotation;
    std::uint8_t opacity;
};

std::vector<Placement> placements()
{
    std::vector<Placement> out;
    // Remainders scatter the sprites the same way on every run: i = 11 gives x = 1067 % 1024 = 43,
    // y = 671, rotation 47 and opacity 101. Opacity stays between 90 and 239, so every sprite has
    // to be blended.
    for (int i = 0; i < kSprites; ++i)
        out.push_back({float((i * 97) % kWidth), float((i * 61) % kHeight), float((i * 37) % 360), std::uint8_t(90 + i % 150)});
    return out;
}

// The busy scene: every sprite turns slowly, so each frame has real work to update.
struct BusyScene {
    BusyScene()
    {
        log = std::make_unique<engine::StderrLog>();
        engine::Runtime::Backends backends;
        // The factory reads the log through this, so the log is made first and the scene must stay
        // where it was built.
        backends.makeRenderer = [this] { return engine::sdl::makeOffscreenRenderer(assetFolder(), kWidth, kHeight, *log); };
        engine::RuntimeOptions options;
        options.assetRoot = assetFolder();
        runtime = std::make_unique<engine::Runtime>(options, std::move(backends));
        runtime->director().setWinSize({float(kWidth), float(kHeight)});
        auto scene = engine::Scene::create(runtime->context());
        for (const Placement& p : placements()) {
            auto sprite = engine::Sprite::create(runtime->context(), "ball.png");
            sprite->setPosition(p.x, p.y);
            sprite->setRotation(p.rotation);
            sprite->setScale(1.5f, 1.2f);
            sprite->setOpacity(p.opacity);
            // A full turn in 4 seconds is 1.5 degrees a frame at 60 frames a second, the step the
            // bare loop adds by hand.
            sprite->runAction(engine::act::forever(engine::act::rotateBy(4, 360)));
            scene->addChild(sprite);
        }
        runtime->director().runWithScene(scene);
        // Steps one frame here so that the scene's first step falls outside the timed loops.
        runtime->frame(1.0 / 60);
    }
    // Null when the runtime has no SDL renderer, so callers that draw check it first.
    engine::sdl::SdlRenderer* renderer() { return dynamic_cast<engine::sdl::SdlRenderer*>(runtime->renderer()); }

    // Declared before the runtime and so destroyed after it: the renderer was given a reference to
    // this log.
    std::unique_ptr<engine::Log> log;
    std::unique_ptr<engine::Runtime> runtime;
    engine::DrawList list;
};

void BM_EngineFrame(benchmark::State& state)
{
    BusyScene busy;
    engine::sdl::SdlRenderer* renderer = busy.renderer();
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    for (auto _ : state) {
        busy.runtime->frame(1.0 / 60);
        busy.runtime->director().buildDrawList(busy.list);
        bench::drawAndReadBack(*renderer, busy.list);
    }
    state.counters["commands"] = double(busy.list.commands().size());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_BareGeometryLoop(benchmark::State& state)
{
    BusyScene busy;  // the same window, renderer and picture
    engine::sdl::SdlRenderer* renderer = busy.renderer();
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    SDL_Renderer* r = renderer->sdlRenderer();
    SDL_Texture* texture = nullptr;
    const engine::TextureSource ball = engine::TextureSource::of(busy.runtime->context().images().info("ball.png"));
    // Looked up once before the timing, so the loop measures only drawing with a texture already
    // at hand.
    renderer->textures().lookup(ball, texture);
    SDL_SetTextureBlendMode(texture, engine::sdl::SdlRenderer::blendMode(engine::BlendFunc::alpha()));
    std::vector<Placement> quads = placements();
    // Two triangles share the edge between corners 1 and 2; the corners run top left, top right,
    // bottom left, bottom right.
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    float turn = 0;
    for (auto _ : state) {
        turn += 1.5f;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Placement& p : quads) {
            const float a = (p.rotation + turn) * float(M_PI) / 180, c = std::cos(a), s = std::sin(a);
            // Half the scaled sides, 48 and 38.4 pixels, matching the scale of 1.5 × 1.2 set on
            // the engine's sprites.
            const float hw = kSide * 1.5f / 2, hh = kSide * 1.2f / 2;
            const Uint8 o = p.opacity;
            SDL_Vertex v[4];
            const float corners[4][4] = {{-hw, hh, 0, 0}, {hw, hh, 1, 0}, {-hw, -hh, 0, 1}, {hw, -hh, 1, 1}};
            for (int k = 0; k < 4; ++k) {
                const float x = corners[k][0], y = corners[k][1];
                // Turns the corner clockwise about the sprite's centre, then flips y because SDL
                // counts it downwards. At angle 0 a sprite at (0, 0) has its first corner at (-48,
                // 729.6). Opacity goes into all four channels since the colours are premultiplied
                // by alpha.
                v[k] = {{p.x + x * c + y * s, float(kHeight) - (p.y - x * s + y * c)}, {o, o, o, o}, {corners[k][2], corners[k][3]}};
            }
            SDL_RenderGeometry(r, texture, v, 4, indices, 6);
        }
        bench::readBack(r);
    }
}
BENCHMARK(BM_BareGeometryLoop)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_EngineCpuOnly(benchmark::State& state)
{
    // Nothing is drawn or read back in this loop, so its figure leaves out rasterising.
    BusyScene busy;
    for (auto _ : state) {
        busy.runtime->frame(1.0 / 60);
        busy.runtime->director().buildDrawList(busy.list);
        benchmark::DoNotOptimize(busy.list.vertices().data());
    }
    state.counters["vertices"] = double(busy.list.vertices().size());
}
BENCHMARK(BM_EngineCpuOnly)->Unit(benchmark::kMicrosecond);

void BM_StartToFirstFrame(benchmark::State& state)
{
    const std::string assets = bench::gameAssets();
    if (!fs::exists(fs::path(assets) / "ARLRDBD.ttf")) return state.SkipWithError(("no game assets in " + assets).c_str());
    for (auto _ : state) {
        // The game's first frame logs every asset it misses; the figure is about time, not those lines.
        const auto runtime = bench::makeRuntime(assets, true);
        heartstrings::Options game;
        game.assetDir = assets;
        auto instance = heartstrings::makeApplication(runtime->context(), game);
        runtime->launch(*instance.application);
        runtime->frame(bench::kFrame);
        engine::DrawList list;
        runtime->director().buildDrawList(list);
        engine::sdl::SdlRenderer* renderer = bench::offscreenRenderer(*runtime);
        if (!renderer) return state.SkipWithError("no offscreen renderer");
        renderer->present(list);
        bench::readBack(renderer->sdlRenderer());
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole program from its start to its first frame saved as a picture: process start,
// SDL and OpenGL start-up, the game's launch, and the renderer's first shaders.
void BM_ProgramStartToFirstPicture(benchmark::State& state)
{
    const fs::path program = bench::buildDir() / "heartstrings";
    if (!fs::exists(program)) return state.SkipWithError("the heartstrings program is not built");
    const fs::path script = fs::path(assetFolder()) / "first.txt";
    const fs::path picture = fs::path(assetFolder()) / "first.png";
    if (std::FILE* f = std::fopen(script.c_str(), "w")) {
        std::fprintf(f, "screenshot %s\n", picture.c_str());
        std::fclose(f);
    }
    std::string command = "'";
    // The quotes keep paths with spaces in one piece, and the program's output is thrown away.
    command += program.string() + "' --headless --assets '" + bench::gameAssets() + "' --script '" + script.string() + "' >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0 || !fs::exists(picture)) return state.SkipWithError("the program failed");
        // Removed so that the next iteration's existence check can only be met by a newly written
        // picture.
        fs::remove(picture);
    }
}
// Real time, because the work happens in a child process whose CPU time is not counted as this
// one's.
BENCHMARK(BM_ProgramStartToFirstPicture)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // Takes the library's own flags out of argv; whatever is left over ends the program before
    // anything runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, so 204800 prints as 200.0 MB. RUSAGE_SELF leaves out the
    // child programs started above.
    std::printf("peak memory (resident): %.1f MB\n", double(usage.ru_maxrss) / 1024.0);
    std::error_code error;
    fs::remove_all(assetFolder(), error);
    return 0;
}
