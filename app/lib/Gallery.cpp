#include "app/lib/Gallery.h"

#include <cstdio>

namespace heartstrings {

int runGallery(const Options&)
{
    std::fputs("heartstrings: --gallery is not available yet\n", stderr);
    return 1;
}

}  // namespace heartstrings
