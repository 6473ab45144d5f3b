#pragma once
#include <functional>

#include "app/lib/Options.h"

namespace engine {
class Runtime;
}

namespace heartstrings {

// Called once the window's runtime exists, before the game launches (the autoplay attaches
// its player there).
using WindowHook = std::function<void(engine::Runtime&)>;

// Plays in a window until it closes; without a display, one line and status 2.
int runInWindow(const Options& options, const WindowHook& beforeLaunch = {});

}  // namespace heartstrings
