/*
 * Launches the application that makeApplication builds from the options and checks which scene
 * runs afterwards on the virtual clock: the main screen, the puppet gallery or a chosen level.
 */
#include "app/lib/GameInstance.h"

#include "game/GameFixture.h"

namespace testing_game {
namespace {

class GameInstanceTest : public GameFixture {};

TEST_F(GameInstanceTest, TheGalleryOptionRunsThePuppetGalleryInsteadOfTheGame)
{
    struct Case {
        const char* gallery;
        const char* sceneAfterThreeSeconds;
    };
    for (const Case& c : {Case{"", "MainScreen"}, Case{"puppets", "PuppetGallery"}}) {
        SCOPED_TRACE(c.gallery);
        makeRuntime();
        heartstrings::Options options;
        options.gallery = c.gallery;
        heartstrings::GameInstance instance = heartstrings::makeApplication(ctx(), options);
        ASSERT_NE(instance.application, nullptr);
        ASSERT_TRUE(runtime_->launch(*instance.application));
        wait(3.0);
        EXPECT_EQ(sceneName(), c.sceneAfterThreeSeconds);
        // The runtime was launched on the application that instance holds, and instance ends with
        // this round, so the runtime has to go first.
        runtime_.reset();
    }
}

TEST_F(GameInstanceTest, TheLevelOptionLaunchesAsAlwaysAndGoesStraightIntoTheLevel)
{
    makeRuntime();
    heartstrings::Options options;
    options.level = 5;
    heartstrings::GameInstance instance = heartstrings::makeApplication(ctx(), options);
    ASSERT_TRUE(runtime_->launch(*instance.application));
    // The fallback of -1 tells a missing key from a written 0.
    EXPECT_EQ(store().getInt("whichLastLevel", -1), 0) << "the launch wrote its keys";
    frames(1);
    EXPECT_EQ(sceneName(), "MakeupSpa");
    EXPECT_EQ(game::whichLevel, 5);
    // A plain launch reaches MainScreen within three seconds, so a splash timer still running
    // would show here.
    wait(3.0);
    EXPECT_EQ(sceneName(), "MakeupSpa") << "the splash's timer went with it";
}

}  // namespace
}  // namespace testing_game
