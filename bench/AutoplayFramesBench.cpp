// The whole game played by the built-in player on the fixed clock, without pixels, the way a
// headless run plays it, twice: stepping the frames only (what a headless run does), and
// stepping them and building each frame's draw list (all the engine's CPU work of a frame in a
// window, the rasterising apart). Printed: the real-time multiple of each (game time over wall
// time), and for the second the engine's CPU time per frame (median, 99th and 99.9th
// percentiles, longest, frames over 0.3 and 0.5 ms) with the longest frames, their scene and
// game time. Labels are measured with the game's font, as in every run. The font is warmed at
// every size on a thread of its own from the first label on, which takes a tenth of a second
// or so: long done when a window run shows its first long line, but not in a headless run at
// thousands of times real time, so the frames are measured both ways.
//   build/release/bench/AutoplayFramesBench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchRuntime.h"
#include "app/lib/Autoplay.h"
#include "app/lib/GameInstance.h"
#include "engine/DrawList.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/sdl/TtfMeasurer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Frame {
    double us = 0;
    double gameTime = 0;
    std::string scene;
};

struct Played {
    double gameSeconds = 0, wallSeconds = 0;
    std::vector<Frame> frames;  // with draw lists only
};

// Plays until the player is done and three seconds more, as a headless run does.
Played play(bool drawLists, bool fontsWarmFirst = false)
{
    engine::RuntimeOptions options;
    options.seed = 1;
    auto runtime = bench::makeRuntime(bench::gameAssets(), false, options);
    heartstrings::Options game;
    game.assetDir = bench::gameAssets();
    game.headless = true;
    heartstrings::GameInstance instance = heartstrings::makeApplication(runtime->context(), game);
    heartstrings::Autoplay player(runtime->context());
    player.attach(runtime->director());
    runtime->launch(*instance.application);
    if (auto* fonts = dynamic_cast<engine::sdl::TtfMeasurer*>(&runtime->context().fonts()); fonts && fontsWarmFirst)
        bench::warmFonts(*fonts);
    engine::Director& director = runtime->director();
    engine::DrawList list;
    Played out;
    double finishedAt = -1;
    const Clock::time_point start = Clock::now();
    while (!director.hasEnded() && (finishedAt < 0 || director.clock() < finishedAt + 3) && director.clock() < 3600) {
        const Clock::time_point before = drawLists ? Clock::now() : Clock::time_point{};
        runtime->frame(bench::kFrame);
        if (drawLists) {
            director.buildDrawList(list);
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - before).count();
            out.frames.push_back({us, director.clock(), director.runningScene() ? director.runningScene()->name() : ""});
        }
        if (player.finished() && finishedAt < 0) finishedAt = director.clock();
    }
    out.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    out.gameSeconds = director.clock();
    return out;
}

void report(const char* how, Played drawn)
{
    std::vector<double> us;
    for (const Frame& f : drawn.frames) us.push_back(f.us);
    const auto over = [&](double limit) { return std::count_if(us.begin(), us.end(), [&](double v) { return v > limit; }); };
    std::printf("engine CPU a frame (logic and draw list), %s, %zu frames: median %.1f us, p99 %.1f us, p99.9 %.1f us, "
                "longest %.1f us; %ld over 300 us, %ld over 500 us\n",
                how, us.size(), bench::percentile(us, 50), bench::percentile(us, 99), bench::percentile(us, 99.9), bench::percentile(us, 100),
                long(over(300)), long(over(500)));
    std::sort(drawn.frames.begin(), drawn.frames.end(), [](const Frame& a, const Frame& b) { return a.us > b.us; });
    for (std::size_t i = 0; i < std::min<std::size_t>(8, drawn.frames.size()); ++i)
        std::printf("  %8.1f us at %7.3f s in %s\n", drawn.frames[i].us, drawn.frames[i].gameTime, drawn.frames[i].scene.c_str());
}

}  // namespace

int main()
{
    const Played updates = play(false);
    const Played drawn = play(true);
    std::printf("headless, frames stepped only: %.1f s of game time in %.3f s: %.0f x real time\n", updates.gameSeconds,
                updates.wallSeconds, updates.gameSeconds / updates.wallSeconds);
    std::printf("headless, with each frame's draw list: %.1f s of game time in %.3f s: %.0f x real time\n",
                drawn.gameSeconds, drawn.wallSeconds, drawn.gameSeconds / drawn.wallSeconds);
    report("the font warming as the game plays", drawn);
    report("the font warmed first", play(true, true));
    return 0;
}
