// The screen a run opens: 5:3 by default, where the exact-fit stretch of the 1024 × 768
// canvas cancels the compact layout's 0.8 squeeze, so that round buttons stay round.
#include <gtest/gtest.h>

#include "app/lib/CommandLine.h"

namespace {

struct Case {
    std::vector<std::string> args;
    int width, height;
};

}  // namespace

TEST(WindowSize, IsFiveByThreeByDefaultTurnedForPortraitAndWhatWindowSays)
{
    const Case cases[] = {
        {{}, 1200, 720},
        {{"--portrait"}, 720, 1200},
        {{"--window", "1024x768"}, 1024, 768},
        {{"--window=640x384"}, 640, 384},
        {{"--portrait", "--window", "600x1000"}, 600, 1000},
    };
    for (const auto& c : cases) {
        std::string error;
        auto options = heartstrings::parseCommandLine(c.args, error);
        ASSERT_TRUE(options) << error;
        const heartstrings::WindowSize size = heartstrings::windowSize(*options);
        EXPECT_EQ(size.width, c.width) << (c.args.empty() ? "default" : c.args.back());
        EXPECT_EQ(size.height, c.height) << (c.args.empty() ? "default" : c.args.back());
    }
    // The stretch across over the stretch up is what undoes the 0.8 squeeze.
    EXPECT_FLOAT_EQ((1200.0f / 1024.0f) / (720.0f / 768.0f) * 0.8f, 1.0f);
}

TEST(WindowSize, SizesOutsideTheRangeAreRefused)
{
    for (const char* bad : {"0x0", "1200", "1200x", "x720", "63x720", "1200x20000", "12OOx720", "-1200x720"}) {
        std::string error;
        EXPECT_FALSE(heartstrings::parseCommandLine({"--window", bad}, error)) << bad;
        EXPECT_NE(error.find("--window"), std::string::npos) << error;
    }
}
