#pragma once
// What the command line asked for.
#include <cstdint>
#include <string>

namespace heartstrings {

struct Options {
    bool headless = false;
    std::string script;  // empty: none; "-": standard input
    std::string trace;   // empty: none; "-": standard output
    std::uint64_t seed = 0;
    bool seedGiven = false;
    bool portrait = false;
    // The screen: the window's first size, and the shape of headless screenshots.
    int windowWidth = 0, windowHeight = 0;  // 0: the default for the orientation
    std::string dataDir;
    bool dataDirGiven = false;
    std::string assetDir;
    double seconds = -1;  // negative: no time limit
    std::string screenshotDir;
    double screenshotEvery = 0;
    bool autoplay = false;
    std::string gallery;  // empty, or what to show ("puppets")
    long monkey = 0;      // number of random events; 0: no monkey run
    int level = 0;        // a level to start in, the way its card leads there; 0: the splash
    bool help = false;
    bool version = false;
};

struct WindowSize {
    int width, height;
};

// The size asked for, else 1200 × 720 (720 × 1200 in portrait): the 5:3 shape on which the
// canvas's exact-fit stretch cancels the compact layout's squeeze, so that circles stay round.
inline WindowSize windowSize(const Options& o)
{
    if (o.windowWidth > 0) return {o.windowWidth, o.windowHeight};
    return o.portrait ? WindowSize{720, 1200} : WindowSize{1200, 720};
}

}  // namespace heartstrings
