#include "app/lib/Autoplay.h"

#include <cstdio>

namespace heartstrings {

int runAutoplay(const Options&)
{
    std::fputs("heartstrings: --autoplay is not available yet\n", stderr);
    return 1;
}

}  // namespace heartstrings
