#pragma once
#include "app/lib/Options.h"

namespace heartstrings {

// options.monkey seeded random events over the whole game; stops on the first fault.
// Returns the exit status.
int runMonkey(const Options& options);

}  // namespace heartstrings
