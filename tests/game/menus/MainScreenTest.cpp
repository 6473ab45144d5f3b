/*
 * Runs the main screen on the virtual clock and checks its hearts, title, buttons, back key and
 * opening pose. Tests that tap or press back go through the splash with launchToMainScreen and let
 * 2.1 s pass, because touches come on late. Tests that count frames from the screen's creation put
 * the scene in place themselves. Time moves only through waits and frames, so the intervals
 * between checks set the limits being tested.
 */
#include "game/menus/MainScreen.h"

#include <cmath>
#include <limits>

#include "engine/IntervalActions.h"
#include "game/puppets/CharacterBoy.h"
#include "game/puppets/CharacterGirl3.h"
#include "game/menus/MenuFixture.h"
#include "game/shell/GameGlobals.h"

namespace testing_game {
namespace {

class MainScreenTest : public MenuFixture {
protected:
    // Sums all three files, so the count holds whichever greeting is played.
    int greetings() const { return played("Velmora 1.mp3") + played("Velmora 2.mp3") + played("Velmora 3.mp3"); }
};

// Fourteen points make thirteen spans, each given the same share of a lap whatever its length. The
// last point lies about 7 units from the first, so the loop is nearly closed.
const std::vector<engine::Vec2> kPath = {
    {741, 430}, {719, 476}, {731, 556}, {767, 636}, {834, 707}, {921, 704}, {999, 592},
    {999, 565}, {999, 515}, {1001, 449}, {975, 389}, {900, 380}, {824, 385}, {747, 427},
};

// Where a heart whose lap takes `lap` seconds is after `seconds` on the path.
engine::Vec2 onPath(double seconds, double lap)
{
    // Only the fraction of a lap counts. Heart 2 after 2.5 s has done 1.25 laps, so t is 0.25,
    // along is 3.25, and it is a quarter of the way from point 3 to point 4.
    const double laps = seconds / lap;
    const float t = float(laps - std::floor(laps));
    const int n = int(kPath.size());
    const float along = t * float(n - 1);
    // A fraction just below 1 can round to 1.0f, making along 13. Capping p at 12 then gives the
    // end of the last span instead of a span past the path.
    const int p = std::min(n - 2, int(along));
    // The first and last spans lack an outer neighbour, so the end point is used twice.
    auto at = [&](int i) { return kPath[std::size_t(std::clamp(i, 0, n - 1))]; };
    return engine::CardinalSplineTo::pointAt(at(p - 1), at(p), at(p + 1), at(p + 2), 1.0f, along - float(p));
}

TEST_F(MainScreenTest, HeartsFlyRoundThePathOneLapEveryISeconds)
{
    launch();
    director().replaceScene(game::createMainScene(ctx()));
    frames(1);
    game::MainScreen* main = mainScreen();
    ASSERT_NE(main, nullptr);
    // The frame before this one starts the scene; this one moves the hearts by one frame, the time
    // the check below uses.
    frames(1);
    for (int i = 1; i <= 19; ++i) {
        // From the first frame on every heart is on the path, near its first point.
        EXPECT_LT(main->hearts[i]->position().distance(onPath(kFrame, i)), 0.01f) << "heart " << i;
        EXPECT_EQ(main->hearts[i]->localZOrder(), 6);
        EXPECT_GE(main->hearts[i]->scaleX(), 0.1f);
        EXPECT_LE(main->hearts[i]->scaleX(), 0.8f);
    }
    // With the frame already run this makes 150 frames. Hearts 1, 2, 3, 7 and 19 are then at
    // different fractions of their laps, so a shared lap time would show.
    frames(149);  // 2.5 s
    for (int i : {1, 2, 3, 7, 19})
        EXPECT_LT(main->hearts[i]->position().distance(onPath(2.5, i)), 0.05f) << "heart " << i;
}

TEST_F(MainScreenTest, TitleGreetsOnceWithinThreeSecondsAndAgainAfter)
{
    launchToMainScreen();
    EXPECT_EQ(greetings(), 0);
    wait(1.0);
    EXPECT_EQ(greetings(), 1);  // the greeting after 1 s
    wait(1.1);                  // touches are on
    const int sparkles = played("Sparkle107.mp3");
    // Only 1.1 s after the automatic greeting this tap still greets, so the three-second limit
    // does not count from that one.
    tapNode(mainScreen()->title);
    EXPECT_EQ(greetings(), 2);
    EXPECT_EQ(played("Sparkle107.mp3"), sparkles + 1);
    wait(2.5);
    tapNode(mainScreen()->title);
    EXPECT_EQ(greetings(), 2);
    // Now 3.1 s after the tap that greeted. The refused tap in between must not have restarted the
    // limit.
    wait(0.6);
    tapNode(mainScreen()->title);
    EXPECT_EQ(greetings(), 3);
}

TEST_F(MainScreenTest, BackKeyOpensThePopupOnceWithinHalfASecondAndClosesItAfter)
{
    game::MainScreen* main = launchToMainScreen();
    wait(2.1);
    backKey();
    // Comes with no wait after the first press, so it must neither close the popup nor add a
    // second one.
    backKey();
    engine::Node* popup = main->childByTag(333);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->localZOrder(), 1000);
    EXPECT_EQ(popup->typeName(), "ExitPopup");
    int popups = 0;
    // childByTag gives a single node and would hide a duplicate, so the children are counted, each
    // match adding 1.
    for (const auto& child : main->children()) popups += child->tag() == 333;
    EXPECT_EQ(popups, 1);
    wait(0.4);
    backKey();
    EXPECT_NE(main->childByTag(333), nullptr);
    // Completes the half second since opening. The press refused at 0.4 s must not extend it.
    wait(0.1);
    backKey();
    EXPECT_EQ(main->childByTag(333), nullptr);
}

TEST_F(MainScreenTest, SoundToggleSilencesBothVolumesAndSwapsTheImage)
{
    game::MainScreen* main = launchToMainScreen();
    wait(2.1);
    EXPECT_EQ(main->soundButton->image(), "setting_Sound_1.png");
    tapNode(main->soundButton);
    EXPECT_EQ(game::Music, 0);
    // Muting sets the smallest positive normal float, not zero. The literal for the effects is the
    // same value written out.
    EXPECT_EQ(audio_->musicVol, std::numeric_limits<float>::min());
    EXPECT_EQ(audio_->effectsVol, 1.17549435e-38f);
    EXPECT_EQ(main->soundButton->image(), "setting_Sound_0.png");
    wait(0.3);
    tapNode(main->soundButton);
    EXPECT_EQ(game::Music, 1);
    EXPECT_EQ(audio_->musicVol, 1.0f);
    EXPECT_EQ(audio_->effectsVol, 1.0f);
    EXPECT_EQ(main->soundButton->image(), "setting_Sound_1.png");
}

TEST_F(MainScreenTest, ShareCapturesUnsqueezedWithoutTheThreeButtons)
{
    game::MainScreen* main = launchToMainScreen();
    wait(2.1);
    // The squeeze must be there beforehand, or finding a scale of 1 during the capture would prove
    // nothing.
    ASSERT_FLOAT_EQ(main->scaleX(), 0.8f);
    bool checked = false;
    // Looks at the screen from inside the host call, the only moment when the squeeze is off and
    // the buttons are hidden; after the tap both are back.
    host_->onCall = [&](const host::RecordingHost::Call& call) {
        if (call.method != "openShare") return;
        checked = true;
        EXPECT_EQ(main->scaleX(), 1.0f);
        EXPECT_EQ(main->scaleY(), 1.0f);
        EXPECT_FALSE(main->moreAppsButton->isVisible());
        EXPECT_FALSE(main->shareButton->isVisible());
        EXPECT_FALSE(main->soundButton->isVisible());
        EXPECT_TRUE(main->privacyButton->isVisible());
        EXPECT_TRUE(main->title->isVisible());
        EXPECT_TRUE(main->playButton->isVisible());
    };
    tapNode(main->shareButton);
    // Without this flag the test would pass even if openShare were never called and the hook's
    // checks never ran.
    EXPECT_TRUE(checked);
    EXPECT_EQ(main->scaleX(), 0.8f);
    EXPECT_EQ(main->scaleY(), 1.0f);
    EXPECT_TRUE(main->moreAppsButton->isVisible() && main->shareButton->isVisible() && main->soundButton->isVisible());
    EXPECT_TRUE(log_->has(ctx().files.writable("imageNameToSave.png")));
}

TEST_F(MainScreenTest, SmallButtonsCallTheHostAndTheTitleIsTestedLast)
{
    game::MainScreen* main = launchToMainScreen();
    wait(2.1);
    tapNode(main->moreAppsButton);
    tapNode(main->privacyButton);
    EXPECT_EQ(hostCalls("openURL"), 1);
    EXPECT_EQ(hostCalls("openPrivacyPolicy"), 1);
    EXPECT_EQ(played("TapButton53.mp3"), 2);
    frames(3);
    EXPECT_LT(main->moreAppsButton->scaleX(), 1.0f);  // the pulse
    wait(0.2);
    EXPECT_EQ(main->moreAppsButton->scaleX(), 1.0f);
}

TEST_F(MainScreenTest, PrivacyButtonCyclesThroughFiveTints)
{
    launch();
    director().replaceScene(game::createMainScene(ctx()));
    frames(1);
    game::MainScreen* main = mainScreen();
    // Twelve frames a tint make 60 frames a cycle. The second lap proves that the fifth tint leads
    // back to the first.
    const engine::Color3B tints[] = {{0, 255, 255}, {123, 104, 238}, {238, 130, 238}, {0, 255, 0}, {255, 165, 0}};
    for (int lap = 0; lap < 2; ++lap) {
        for (const engine::Color3B& c : tints) {
            frames(12);
            EXPECT_EQ(main->privacyButton->color(), c);
        }
    }
}

TEST_F(MainScreenTest, PlayTurnsOnceThenFadesToTheLevelScreen)
{
    game::MainScreen* main = launchToMainScreen();
    wait(2.1);
    tapNode(main->playButton);
    tapNode(main->playButton);  // a second tap while it turns changes nothing
    EXPECT_EQ(played("Sparkle107.mp3"), 2);  // the title's greeting and the play button
    wait(0.9);
    EXPECT_EQ(sceneName(), "MainScreen");
    // The scene changes between 0.9 s and 1.1 s after the tap.
    wait(0.2);
    EXPECT_EQ(sceneName(), "LevelScreen");
    EXPECT_EQ(hostCalls("requestNewInterstitial"), 1);
    wait(1.0);
    EXPECT_EQ(sceneName(), "LevelScreen");
}

TEST_F(MainScreenTest, BackKeyWhilePlayTurnsOpensNoPopup)
{
    game::MainScreen* main = launchToMainScreen();
    wait(2.1);
    int scenes = 0;
    director().onSceneStart = [&](engine::Scene&) { ++scenes; };
    tapNode(main->playButton);
    // The waits add up, so the back key is pressed 0.2, 0.6 and 0.9 s after the tap, all before
    // the scene changes.
    for (double at : {0.2, 0.4, 0.3}) {
        wait(at);
        backKey();
        EXPECT_EQ(main->childByTag(333), nullptr) << "after " << at << " s more";
    }
    // The back key was refused just now although the background runs no action, so the refusal
    // cannot rest on the background being busy.
    EXPECT_EQ(main->background->numberOfRunningActions(), 0);
    wait(0.2);
    EXPECT_EQ(sceneName(), "LevelScreen");
    // Counted from before the tap: the level screen starts once, and the back presses start no
    // scene of their own.
    EXPECT_EQ(scenes, 1);
    EXPECT_FALSE(director().hasEnded());
}

TEST_F(MainScreenTest, CreationResetsTheLevelAndPosesTheTableau)
{
    launch();
    // Set after the launch and right before the creation, so the 1 found below comes from the new
    // screen.
    game::whichLevel = 6;
    director().replaceScene(game::createMainScene(ctx()));
    frames(1);
    game::MainScreen* main = mainScreen();
    EXPECT_EQ(game::whichLevel, 1);
    EXPECT_EQ(main->boy->handL.at(1)->rotation(), -80.0f);
    // She hangs from the boy's hand piece and not from the screen, so turning that piece carries
    // her along.
    EXPECT_EQ(main->girl3->parent(), main->boy->handL.at(1));
    EXPECT_EQ(main->girl3->localZOrder(), -1);
    EXPECT_FALSE(main->girl3->handL.at(2)->isVisible());
    EXPECT_EQ(main->scooter->position(), engine::Vec2(-2, 241));
    // The buttons begin outside the 1024 wide canvas, sound at x −70 on the left and share at x
    // 1094 on the right.
    EXPECT_EQ(main->soundButton->position(), engine::Vec2(60 - 130, 768 - 160));
    EXPECT_EQ(main->shareButton->position(), engine::Vec2(1024 - 60 + 130, 768 - 60));
}

}  // namespace
}  // namespace testing_game
