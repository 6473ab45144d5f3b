// Every frame of the game in a real window, as a player sees it: the built-in player plays the
// whole game (or from --level N, or for --seconds S of game time) in a window on the display
// (under Xvfb on a machine without one), and the time between each frame and the next is
// recorded on the wall clock. Printed: the number of frames, the median, the 99th and 99.9th
// percentiles and the longest interval (the very first, which includes opening the window,
// is left out and shown apart), and the longest ones with the scene and the game time at which
// they happened, how many pictures the frame drawn in them had to load itself instead of having
// them ready, and how many label pictures it painted.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/WindowFramesBench [--level N] [--seconds S]
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchRuntime.h"
#include "app/lib/Autoplay.h"
#include "app/lib/Options.h"
#include "app/lib/WindowMode.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Interval {
    double ms = 0;
    double gameTime = 0;
    std::string scene;
    std::uint64_t loadsInFrame = 0;  // pictures the frame before it had to load itself
    std::uint64_t textPaints = 0;    // label pictures it painted
    long held = 0;                   // 1 when it showed the frame before again
};

}  // namespace

int main(int argc, char** argv)
{
    heartstrings::Options options;
    options.assetDir = bench::gameAssets();
    options.autoplay = true;
    options.seed = 1;
    options.seedGiven = true;
    options.dataDir = (std::filesystem::temp_directory_path() / "hs-window-frames").string();
    std::filesystem::create_directories(options.dataDir);
    double seconds = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--level")) options.level = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[i + 1]);
    }
    std::unique_ptr<heartstrings::Autoplay> player;
    std::vector<Interval> intervals;
    Clock::time_point last{};
    double finishedAt = -1;
    const int status = heartstrings::runInWindow(options, [&](engine::Runtime& rt) {
        player = std::make_unique<heartstrings::Autoplay>(rt.context());
        player->attach(rt.director());
        engine::Director& director = rt.director();
        auto before = std::move(director.onFrameEnd);
        director.onFrameEnd = [&, &director = director, before = std::move(before)] {
            if (before) before();
            const Clock::time_point now = Clock::now();
            auto* renderer = dynamic_cast<engine::sdl::SdlRenderer*>(rt.rendererIfCreated());
            Interval interval;
            if (last != Clock::time_point{}) interval.ms = std::chrono::duration<double, std::milli>(now - last).count();
            interval.gameTime = director.clock();
            interval.scene = director.runningScene() ? director.runningScene()->name() : "";
            interval.loadsInFrame = renderer ? renderer->textures().loadsInFrame() : 0;
            interval.textPaints = renderer ? renderer->textures().textPaints() : 0;
            interval.held = renderer ? renderer->heldFrames() : 0;
            if (last != Clock::time_point{}) intervals.push_back(interval);
            last = now;
            // Two seconds after the player is done, or at the time asked for, the run ends.
            if (player->finished() && finishedAt < 0) finishedAt = director.clock();
            if ((finishedAt >= 0 && director.clock() > finishedAt + 2) || (seconds > 0 && director.clock() >= seconds))
                director.end(0);
        };
    });
    if (intervals.size() < 2) {
        std::fprintf(stderr, "WindowFramesBench: no frames (status %d; is there a display?)\n", status);
        return 2;
    }
    // What each interval's frame loaded is the difference of the running count.
    long held = intervals.back().held;
    for (std::size_t i = intervals.size() - 1; i > 0; --i) {
        intervals[i].loadsInFrame -= intervals[i - 1].loadsInFrame;
        intervals[i].textPaints -= intervals[i - 1].textPaints;
        intervals[i].held -= intervals[i - 1].held;
    }
    const Interval first = intervals.front();
    std::vector<Interval> rest(intervals.begin() + 1, intervals.end());
    std::vector<double> ms;
    for (const Interval& i : rest) ms.push_back(i.ms);
    const long over25 = std::count_if(ms.begin(), ms.end(), [](double v) { return v > 25; });
    std::printf("frames %zu over %.1f s of game time\n", rest.size() + 1, intervals.back().gameTime);
    std::printf("first interval %.1f ms (opening the window, left out below)\n", first.ms);
    std::printf("interval: median %.2f ms, p99 %.2f ms, p99.9 %.2f ms, longest %.2f ms; %ld over 25 ms\n",
                bench::percentile(ms, 50), bench::percentile(ms, 99), bench::percentile(ms, 99.9), bench::percentile(ms, 100), over25);
    std::sort(rest.begin(), rest.end(), [](const Interval& a, const Interval& b) { return a.ms > b.ms; });
    std::printf("frames that showed the one before again while their pictures loaded: %ld\n", held);
    // Scene by scene, in the order they were first shown.
    std::vector<std::string> scenes;
    for (const Interval& i : rest)
        if (std::find(scenes.begin(), scenes.end(), i.scene) == scenes.end()) scenes.push_back(i.scene);
    for (const std::string& scene : scenes) {
        std::vector<double> in;
        for (const Interval& i : rest)
            if (i.scene == scene) in.push_back(i.ms);
        std::printf("  %-16s %6zu frames: median %.2f ms, p99 %.2f ms, longest %.2f ms; %ld over 25 ms\n", scene.c_str(),
                    in.size(), bench::percentile(in, 50), bench::percentile(in, 99), bench::percentile(in, 100),
                    long(std::count_if(in.begin(), in.end(), [](double v) { return v > 25; })));
    }
    std::printf("longest intervals:\n");
    for (std::size_t i = 0; i < std::min<std::size_t>(12, rest.size()); ++i)
        std::printf("  %7.2f ms at %7.3f s in %-16s pictures loaded in the frame: %llu, labels painted: %llu%s\n",
                    rest[i].ms, rest[i].gameTime, rest[i].scene.c_str(),
                    static_cast<unsigned long long>(rest[i].loadsInFrame),
                    static_cast<unsigned long long>(rest[i].textPaints), rest[i].held ? ", held" : "");
    return 0;
}
