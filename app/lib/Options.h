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
};

}  // namespace heartstrings
