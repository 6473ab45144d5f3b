// Where the engine looks for a named file.
#include <gtest/gtest.h>

#include "engine/Context.h"

namespace engine_test {
namespace {

using engine::FileLocations;

// A folder and a name, with the path expected from each of the two functions.
struct PathCase {
    const char* dir;
    const char* name;
    const char* joined;
    const char* resolved;
};

TEST(FileLocations, JoinsOnceAndResolveKeepsAbsoluteNames)
{
    // A slash is added unless the folder is empty or already ends in one. Joining does not look at
    // the name, so an absolute one gives a doubled slash, while resolving returns it unchanged. An
    // empty name leaves the folder with its slash.
    const PathCase cases[] = {
        {"assets", "a.png", "assets/a.png", "assets/a.png"},
        {"assets/", "a.png", "assets/a.png", "assets/a.png"},
        {"", "a.png", "a.png", "a.png"},
        {"assets", "/tmp/a.png", "assets//tmp/a.png", "/tmp/a.png"},
        {"assets", "", "assets/", "assets/"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(FileLocations::join(c.dir, c.name), c.joined) << c.dir << " + " << c.name;
        EXPECT_EQ(FileLocations::resolve(c.dir, c.name), c.resolved) << c.dir << " + " << c.name;
    }
}

TEST(FileLocations, AssetsAndWritableFilesLieUnderTheirRoots)
{
    // The order matters: the asset root comes first, the writable root second.
    const FileLocations files{"/game/assets", "/home/player/data"};
    EXPECT_EQ(files.asset("Level_1.png"), "/game/assets/Level_1.png");
    EXPECT_EQ(files.writable("saveImage.png"), "/home/player/data/saveImage.png");
}

}  // namespace
}  // namespace engine_test
