// The test programs' main: the environment every test expects, unless the caller set it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

// The software OpenGL driver is unloaded when a renderer goes; what it still points to from
// its own data then looks leaked to the sanitizer. Kept loaded, nothing of it shows, and our
// own code is still checked for leaks.
extern "C" int dlclose(void*) { return 0; }

int main(int argc, char** argv)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("HEARTSTRINGS_ASSETS", HEARTSTRINGS_TEST_ASSETS, 0);
    ::setenv("HEARTSTRINGS_BIN", HEARTSTRINGS_TEST_BIN, 0);
    ::setenv("HEARTSTRINGS_SOURCE", HEARTSTRINGS_TEST_SOURCE, 0);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
