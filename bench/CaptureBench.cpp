// What a picture of the whole screen costs the game's thread: a script's "screenshot" and a
// share or gallery capture (drawn, read back and written before the call returns), beside a
// frame of --screenshot-dir (drawn and read back; written off the game's thread). The main
// screen at the default 1200 × 720 screen, real time per picture.
#include <filesystem>

#include "app/lib/GameInstance.h"
#include "bench/BenchRuntime.h"

namespace {

namespace fs = std::filesystem;
constexpr int kScreenW = 1200, kScreenH = 720;

struct MainScreen {
    std::unique_ptr<engine::Runtime> runtime;
    heartstrings::GameInstance game;
    engine::DrawList list;
    fs::path dir = fs::temp_directory_path() / ("capture-bench-" + std::to_string(::getpid()));

    bool start()
    {
        const std::string assets = bench::gameAssets();
        if (!fs::exists(fs::path(assets) / "ARLRDBD.ttf")) return false;
        runtime = bench::makeRuntime(assets, true, {}, kScreenW, kScreenH);
        heartstrings::Options options;
        options.assetDir = assets;
        game = heartstrings::makeApplication(runtime->context(), options);
        runtime->launch(*game.application);
        bench::stepFrames(*runtime, 60 * 6);  // past the splash, onto the main screen
        runtime->director().buildDrawList(list);
        list.stretch(float(kScreenW) / 1024, float(kScreenH) / 768);
        fs::create_directories(dir);
        return bench::offscreenRenderer(*runtime) != nullptr;
    }
    ~MainScreen() { fs::remove_all(dir); }
};

void BM_ScriptScreenshot(benchmark::State& state)
{
    MainScreen s;
    if (!s.start()) return state.SkipWithError("no game assets or no offscreen renderer");
    engine::sdl::SdlRenderer* renderer = bench::offscreenRenderer(*s.runtime);
    const std::string path = (s.dir / "shot.png").string();
    for (auto _ : state)
        if (!renderer->savePng(s.list, kScreenW, kScreenH, path)) return state.SkipWithError("not written");
}
BENCHMARK(BM_ScriptScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_ScreenshotDirFrame(benchmark::State& state)
{
    MainScreen s;
    if (!s.start()) return state.SkipWithError("no game assets or no offscreen renderer");
    engine::sdl::SdlRenderer* renderer = bench::offscreenRenderer(*s.runtime);
    long n = 0;
    for (auto _ : state) {
        std::string name = "f";
        name += std::to_string(n++ % 8);
        name += ".png";
        if (!renderer->queuePng(s.list, kScreenW, kScreenH, (s.dir / name).string())) return state.SkipWithError("not written");
    }
    renderer->finishWriting();
}
BENCHMARK(BM_ScreenshotDirFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
