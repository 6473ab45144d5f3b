#pragma once
// The monkey: a seeded, repeatable stream of random player input over the whole game (taps
// anywhere and on what is on screen, drags, the back key, app switches, host callbacks,
// waits), with the game's invariants checked after every event. When the game would end,
// a new launch starts. The run stops at the first fault and prints how to replay it.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

#include "app/lib/Options.h"

namespace heartstrings {

struct MonkeyReport {
    long events = 0;  // events survived
    long launches = 0;
    std::map<std::string, long> scenes;  // scene name: times it started running
    long peakNodes = 0;
    long peakActions = 0;
    long peakRssKb = 0;
    double slowestFrameSeconds = 0;  // real time of the slowest frame's logic
    double gameSeconds = 0;
    double realSeconds = 0;
    std::map<std::string, long> problems;  // warnings and errors of the game: how often each
    std::string fault;  // empty when every event was survived
    std::string traceFailure;  // why the trace could not be written, or empty
};

struct MonkeyLimits {
    double hangSeconds = 0.1;   // a frame's game logic over this much real time is a hang
    double stuckSeconds = 10;   // a frame not over after this long ends the process
    long maxNodes = 20000;      // live nodes at any moment
    long maxActions = 20000;    // running actions in the running scene
};

// The limits with HEARTSTRINGS_MONKEY_HANG_MS (a slower build on a busy machine) applied.
MonkeyLimits monkeyLimitsFromEnvironment();

// Runs the monkey with options.monkey events and options.seed; the trace, if any, covers
// every launch. The store stays in memory unless a data directory was given.
MonkeyReport runMonkeyEvents(const Options& options, const MonkeyLimits& limits);

void printMonkeyReport(const MonkeyReport& report, std::uint64_t seed, std::ostream& out);

// The command-line mode: the run, then its report; 0 when every event was survived.
int runMonkey(const Options& options);

}  // namespace heartstrings
