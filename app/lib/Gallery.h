#pragma once
#include "app/lib/Options.h"

namespace heartstrings {

// A review scene showing every puppet, outfit, head and expression (options.gallery).
// Returns the exit status.
int runGallery(const Options& options);

}  // namespace heartstrings
