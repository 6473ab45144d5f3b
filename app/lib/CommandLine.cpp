#include "app/lib/CommandLine.h"

#include <cstdio>

namespace heartstrings {
int runFromCommandLine(int, char**)
{
    std::puts("not yet playable");
    return 0;
}
}  // namespace heartstrings
