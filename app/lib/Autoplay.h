#pragma once
#include "app/lib/Options.h"

namespace heartstrings {

// The built-in player plays the whole game through, in a window or headless.
// Returns the exit status.
int runAutoplay(const Options& options);

}  // namespace heartstrings
