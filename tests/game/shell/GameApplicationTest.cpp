/*
 * Drives the game application through launch, splash screen and background switches and checks the
 * outcome from outside: canvas size, stored keys, music, volumes and the running scene's name.
 * Game time moves only when frames are run, so two seconds are 120 frames and each test can stop
 * just before or just after a deadline.
 */
#include <string>
#include <vector>

#include "game/GameFixture.h"

namespace testing_game {
namespace {

class GameApplicationTest : public GameFixture {};

struct CanvasCase {
    engine::Size window;
    engine::Size canvas;
};

TEST_F(GameApplicationTest, CanvasFollowsTheWindowAndASquareCountsAsPortrait)
{
    // Only the orientation decides the canvas, not the exact shape: 1920x1080 is wider than high
    // and gets 1024x768, while 800x800 is not wider than high and gets 768x1024.
    const CanvasCase cases[] = {
        {{1024, 768}, {1024, 768}}, {{1920, 1080}, {1024, 768}}, {{768, 1024}, {768, 1024}},
        {{1080, 1920}, {768, 1024}}, {{800, 800}, {768, 1024}},
    };
    for (const auto& c : cases) {
        launch(c.window);
        EXPECT_EQ(director().winSize(), c.canvas) << c.window.width << "x" << c.window.height;
    }
}

TEST_F(GameApplicationTest, LaunchWritesTheKeysInOrderEachFlushedAndStartsTheMusic)
{
    makeRuntime();
    std::vector<std::string> events;
    store().onWrite = [&](const std::string& key, const engine::Store::Value& v) {
        events.push_back(key + "=" + engine::Store::format(v));
    };
    store().onFlush = [&] { events.push_back("flush"); };
    // Whatever a previous run left behind is overwritten.
    store().setInt("whichLevel", 7);
    store().setInt("whichLastLevel", 6);
    // Drops what the two seeding writes recorded, so that the list holds the launch alone.
    events.clear();
    // Built and launched by hand because the store's hooks have to be in place before the start
    // writes its first key.
    app_ = std::make_unique<game::GameApplication>(ctx());
    ASSERT_TRUE(runtime_->launch(*app_));
    const std::vector<std::string> expected = {"AdScaleRatio=1",   "flush", "isAdLoaded=0",   "flush",
                                               "isFirstLoad=1",    "flush", "whichLevel=1",   "flush",
                                               "whichLastLevel=0", "flush"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(audio_->music, "music10.mp3");
    EXPECT_TRUE(audio_->musicLoops);
    EXPECT_TRUE(game::isIphone5);
}

TEST_F(GameApplicationTest, SplashHandsOverToTheMainScreenAfterTwoSecondsWhateverThePlayerDoes)
{
    launch();
    frames(1);
    EXPECT_EQ(sceneName(), "SplashScreen");
    tap(512, 384);
    backKey();
    frames(115);  // 119 frames so far: a tap takes two, the back key one
    EXPECT_EQ(sceneName(), "SplashScreen");
    // Two more frames make 121, just past the 120 that two seconds take, so neither the tap nor
    // the back key shortened or prolonged the splash.
    frames(2);
    EXPECT_EQ(sceneName(), "MainScreen");
}

struct VolumeCase {
    int music;
    float expected;
};

TEST_F(GameApplicationTest, BackgroundSilencesAndForegroundRestoresOnlyWithSoundOn)
{
    // With Music at 0 both volumes must stay silent after the return; a handler that restored them
    // unconditionally would pass the first case and fail the second.
    for (const VolumeCase c : {VolumeCase{1, 1.0f}, VolumeCase{0, game::kSilentVolume}}) {
        launch();
        game::Music = c.music;
        app_->applicationDidEnterBackground();
        EXPECT_TRUE(director().isPaused());
        EXPECT_EQ(audio_->musicVol, game::kSilentVolume);
        EXPECT_EQ(audio_->effectsVol, game::kSilentVolume);
        app_->applicationWillEnterForeground();
        EXPECT_FALSE(director().isPaused());
        EXPECT_EQ(audio_->musicVol, c.expected) << "Music " << c.music;
        EXPECT_EQ(audio_->effectsVol, c.expected) << "Music " << c.music;
    }
}

TEST_F(GameApplicationTest, NothingAdvancesInTheBackground)
{
    launch();
    frames(60);
    app_->applicationDidEnterBackground();
    // Ten seconds, five times the splash's length. As none of them count, the 60 frames before and
    // the 62 after add up to 122, just over the two seconds.
    frames(600);
    EXPECT_EQ(sceneName(), "SplashScreen");
    app_->applicationWillEnterForeground();
    frames(62);
    EXPECT_EQ(sceneName(), "MainScreen");
}

}  // namespace
}  // namespace testing_game
