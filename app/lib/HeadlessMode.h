#pragma once
// A run without a window: the headless runner with the game, the trace and the script the
// options name.
#include <functional>

#include "app/lib/Options.h"
#include "engine/headless/HeadlessRunner.h"

namespace heartstrings {

// Runs the script (or standard input) and returns the exit status: 2 for a bad script,
// before anything has run when it is a file.
int runHeadless(const Options& options);

// The same set-up (trace, recording host, font metrics, lazy renderer, the launched game),
// driven by drive instead of a script; drive returns the exit status, normally through
// runner.finish().
int runHeadlessWith(const Options& options, const std::function<int(engine::headless::HeadlessRunner&)>& drive);

}  // namespace heartstrings
