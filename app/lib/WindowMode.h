#pragma once
#include "app/lib/Options.h"

namespace heartstrings {

// Plays in a window until it closes; without a display, one line and status 2.
int runInWindow(const Options& options);

}  // namespace heartstrings
