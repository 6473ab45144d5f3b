// The test programs' main: the environment every test expects, unless the caller set it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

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
