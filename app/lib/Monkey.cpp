#include "app/lib/Monkey.h"

#include <cstdio>

namespace heartstrings {

int runMonkey(const Options&)
{
    std::fputs("heartstrings: --monkey is not available yet\n", stderr);
    return 1;
}

}  // namespace heartstrings
