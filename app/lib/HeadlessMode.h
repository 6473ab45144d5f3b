#pragma once
// A run without a window: the headless runner with the game, the trace and the script the
// options name.
#include <functional>

#include "app/lib/Options.h"
#include "engine/headless/HeadlessRunner.h"

namespace heartstrings {

using HeadlessDrive = std::function<int(engine::headless::HeadlessRunner&)>;

// Runs the script (or standard input) and returns the exit status: 2 for a bad script,
// before anything has run when it is a file.
int runHeadless(const Options& options);

// The same set-up (trace, recording host, font metrics, lazy renderer, the launched game),
// driven by drive instead of a script; drive returns the exit status, normally through
// runner.finish().
int runHeadlessWith(const Options& options, const HeadlessDrive& drive);

// The backends of a headless run: a recording host whose calls go to the trace, TrueType
// metrics and the offscreen renderer, made on first use.
engine::headless::HeadlessBackends standardBackends(engine::headless::Trace& trace);

// One launch of the game on the given trace and backends, driven by drive.
int runGame(const Options& options, engine::headless::Trace& trace, engine::headless::HeadlessBackends backends,
            const HeadlessDrive& drive);

}  // namespace heartstrings
