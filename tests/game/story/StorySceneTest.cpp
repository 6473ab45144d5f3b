/*
 * Runs a story level frame by frame on the virtual clock and checks how it paces rows, types text,
 * takes taps, leaves and saves screenshots. Apart from one level built here with no lock sprite,
 * the tests start FirstDay through the shared fixture, wait for a voice or for the next button,
 * then act and compare clock readings. Effects are read from the recorded audio, host and store
 * state as well as from the level's nodes. The wait for a voice or button has to come before the
 * tap, because taps are ignored early on, while a line is typed and while the lock runs. A
 * renderer defined near the end keeps the captured draw list so the screenshot tests can inspect
 * it.
 */
#include "game/story/StoryScene.h"

#include <set>

#include "engine/DrawList.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "game/shell/Navigation.h"
#include "game/story/StoryFixture.h"

namespace testing_game {
namespace {

constexpr const char* kFirstVoice = "L1_Isabella_Hey Olivia Look at that guy.mp3";
constexpr const char* kSecondVoice = "L1_Olivia_Hmm He is so cute.mp3";

class StorySceneTest : public StoryFixture {};

// A level whose stage has no lock sprite: the next button alone paces its rows.
class UnlockedLevel : public game::StoryScene {
public:
    // Static storage keeps the rows valid for as long as a level refers to them. Two spoken rows
    // and the ending are the least that lets the test tap once into another line and once into the
    // ending.
    static constexpr game::ScriptRow kRows[] = {
        game::line(game::Who::Nobody, "Hi", "TapButton49.mp3", 0.2f),
        game::line(game::Who::Nobody, "Bye", "TapButton49.mp3", 0.2f),
        game::endingRow(),
    };
    static engine::Ref<UnlockedLevel> create(engine::Context& ctx) { return createLayer<UnlockedLevel>(ctx); }
    explicit UnlockedLevel(engine::Context& ctx)
        : StoryScene(ctx, {.level = 1, .nextButtonAt = {91, 274.2f}, .spots = {}, .script = kRows})
    {
    }

protected:
    // Adds nothing to the stage, which leaves lockSprite null; the test asserts this before it
    // relies on it.
    void buildStage() override {}
    // Skips any opening and schedules the first row after 0.1 s.
    void startOpening() override { scheduleDialogue(0.1f); }
    // Null for every speaker, so the rows have to play without a puppet to move.
    game::Puppet* puppetFor(game::Who) const override { return nullptr; }
};

// dialogueStep is the index of the row to play next: it is 1 once row 0 has played, and the two
// taps take it to 2 and then 3, past the ending row.
TEST_F(StorySceneTest, ALevelWithoutALockSpriteStillPlaysRowByRow)
{
    // The runtime must exist before ctx() is used to create the scene and the level.
    makeRuntime();
    auto scene = engine::Scene::create(ctx(), "UnlockedLevel");
    auto level = UnlockedLevel::create(ctx());
    scene->addChild(level);
    runScene(scene);
    ASSERT_EQ(level->lockSprite, nullptr);
    // nextButtonReadyOn cannot serve here because it dereferences lockSprite. The scale is
    // compared without abs, since in this level the button grows to a positive 1.
    const auto ready = [&] {
        return level->nextButton->scaleX() == 1.0f && level->nextButton->numberOfRunningActions() == 0;
    };
    for (int row = 1; row <= 2; ++row) {
        // waitUntil gives the clock at which the condition held, or a negative value on timeout,
        // so a result above 0 means success.
        ASSERT_GT(waitUntil(ready), 0) << "row " << row;
        EXPECT_EQ(level->dialogueStep, row);
        tapAt(onScreen(level->nextButton));
        ASSERT_GT(waitUntil([&] { return level->dialogueStep == row + 1; }, 2.0), 0);
    }
    EXPECT_GT(level->backButton->numberOfRunningActions(), 0) << "the ending row has run";
}

TEST_F(StorySceneTest, TopBarHasFourButtonsTwoOfThemParkedOffTheCanvas)
{
    game::FirstDay* l = startFirstDay();
    EXPECT_EQ(l->menuButton->position(), engine::Vec2(55, 713));
    EXPECT_EQ(l->videoButton->position(), engine::Vec2(16000, 708));
    EXPECT_EQ(l->cameraButton->position(), engine::Vec2(55000, 613));
    EXPECT_EQ(l->backButton->position(), engine::Vec2(969, 713));
    EXPECT_EQ(l->backButton->scaleX(), 0.0f);
    EXPECT_EQ(l->videoButton->image(), "setting_Menu.png");
    for (const engine::Sprite* b : {l->menuButton, l->videoButton, l->cameraButton, l->backButton})
        EXPECT_EQ(b->localZOrder(), 100);
}

// The compact layout moves the menu button out to x = -75 and the next-level button to 1099,
// beyond the 1024-wide canvas, and relies on the layer's 0.8 squeeze about the centre to bring
// them back: 512 + (-75 - 512) · 0.8 = 42.4, and the mirror image on the right.
TEST_F(StorySceneTest, CompactScreenPushesTheEdgeButtonsOutwards)
{
    game::FirstDay* l = startFirstDay(true);
    EXPECT_FLOAT_EQ(l->menuButton->position().x, -75.0f);
    EXPECT_FLOAT_EQ(l->backButton->position().x, 1024.0f + 75.0f);
    EXPECT_FLOAT_EQ(l->cameraButton->position().y, 768 - 155 + 130.0f);
    // After the squeeze both sit close to the screen borders.
    EXPECT_NEAR(onScreen(l->menuButton).x, 42.4f, 0.5f);
    EXPECT_NEAR(onScreen(l->backButton).x, 1024 - 42.4f, 0.5f);
}

// Opacity 254 is the mark a level leaves on the menu button when it accepts a tap that leads away,
// so 255 after the tap at 1.9 s means it was ignored.
TEST_F(StorySceneTest, NoTapIsTakenInTheFirstTwoSeconds)
{
    game::FirstDay* l = startFirstDay();
    wait(1.9);
    tapNode(l->menuButton);
    EXPECT_EQ(l->menuButton->opacity(), 255);
    EXPECT_EQ(audio_->count("TapButton53.mp3"), 0);
    wait(0.2);
    tapNode(l->menuButton);
    EXPECT_EQ(l->menuButton->opacity(), 254);
}

TEST_F(StorySceneTest, LastByteShowsNTimesDurationOverNMinusOneAfterTypingStarts)
{
    game::FirstDay* l = startFirstDay();
    const double typing = waitForEffect(kFirstVoice);
    ASSERT_GT(typing, 0);
    // 29 bytes over 1.8 s: byte k shows (k + 1) · 1.8 / 28 after the typing starts.
    const std::string text = "Hey Olivia! Look at that guy.";
    const double interval = 1.8 / 28;
    const double full = waitUntil([&] { return l->dialogueLabel->string() == text; });
    // 29 · 1.8 / 28 is about 1.864 s. waitUntil looks once a frame, so the reading may be up to
    // one frame late.
    EXPECT_NEAR(full - typing, 29 * interval, 1.0 / 60 + 1e-6);
    // Rules out typing that ends exactly at the nominal 1.8 s.
    EXPECT_GT(full - typing, 1.8);
}

TEST_F(StorySceneTest, TypewriterAddsOneByteAtATimeAlsoInsideAMultiByteLetter)
{
    game::FirstDay* l = startFirstDay();
    ASSERT_GT(waitForEffect(kFirstVoice), 0);
    // The first line needs about 1.864 s to type, so after 2 s it can no longer add letters to the
    // label that the test fills by hand.
    wait(2.0);
    // 6 bytes, the middle letter two of them; interval 0.5 / 5 = 0.1 s.
    const std::string text = "ab\xc3\xa9" "cd";
    l->dialogueLabel->setString("");
    l->writeText(text, 0.5f);
    std::vector<std::size_t> lengths;
    // Half an interval of offset puts each reading midway between two letters: 0 bytes at 0.05 s,
    // 1 at 0.15 s and so on. The reading of 3 bytes ends inside the two-byte letter, and the last
    // two readings show that typing stops at 6.
    wait(0.05);
    for (int i = 0; i < 8; ++i) {
        lengths.push_back(l->dialogueLabel->string().size());
        wait(0.1);
    }
    EXPECT_EQ(lengths, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 6}));
    EXPECT_EQ(l->dialogueLabel->string(), text);
}

TEST_F(StorySceneTest, ALongLineIsTypedAtTheSizeItsWholeTextShrinksTo)
{
    game::FirstDay* l = startFirstDay();
    const std::string text = "Actually, I want to confess something, me too.";
    // Each tap plays the row at dialogueStep half a second later. Waiting 0.6 s lets the step
    // advance before the loop tests it again; the tap after the loop then plays row 5, the long
    // line.
    while (l->dialogueStep < 5) {
        ASSERT_TRUE(tapNextWhenReady());
        wait(0.6);
    }
    ASSERT_TRUE(tapNextWhenReady());
    ASSERT_GT(waitForEffect("L1_Olivia_Actually I want to confess something me too.mp3"), 0);
    // A reference label with the whole text in a 350 by 100 box at size 50 gives the size to
    // expect during typing.
    auto whole = engine::Label::createWithTTF(ctx(), text, "ARLRDBD.ttf", 50, {350, 100}, engine::HAlign::Center,
                                              engine::VAlign::Top);
    whole->setOverflow(engine::Overflow::Shrink);
    const int fitted = whole->renderedFontSize();
    // If the text fitted at 50 there would be no shrinking to observe, and the comparison below
    // would prove nothing.
    ASSERT_LT(fitted, 50);
    std::set<int> sizes;
    std::size_t shown = 0;
    while (l->dialogueLabel->string() != text) {
        // Bounds the loop on the virtual clock, which would otherwise spin forever if the label
        // never reached the full text.
        ASSERT_LT(now(), 200.0);
        const std::string& typed = l->dialogueLabel->string();
        ASSERT_EQ(text.compare(0, typed.size(), typed), 0);
        shown = typed.size();
        // An empty label is left out, as its size says nothing about the letters a player sees.
        if (!typed.empty()) sizes.insert(l->dialogueLabel->renderedFontSize());
        frames(1);
    }
    sizes.insert(l->dialogueLabel->renderedFontSize());
    // shown is the length of the last unfinished text seen. Requiring more than half the line
    // proves that typing was watched in progress and not just its result.
    EXPECT_GT(shown, text.size() / 2);
    EXPECT_EQ(sizes, std::set<int>{fitted});
}

// With one byte the N - 1 in the typing interval is 0, so this length is the edge case of the
// formula.
TEST_F(StorySceneTest, OneByteTextStillBringsTheNextButtonBack)
{
    game::FirstDay* l = startFirstDay();
    ASSERT_GT(waitForEffect(kFirstVoice), 0);
    ASSERT_GT(waitUntil([&] { return nextButtonReady(); }), 0);
    // The button is already up from the first line. Hiding it makes the wait below depend on the
    // new text bringing it back.
    l->nextButton->setScale(0);
    l->dialogueLabel->setString("");
    l->writeText("!", 0.5f);
    EXPECT_GT(waitUntil([&] { return nextButtonReady(); }, 3.0), 0);
    EXPECT_EQ(l->dialogueLabel->string(), "!");
}

// The expected delay is 29 · 1.8 / 28 + 1.0, about 2.864 s after the voice starts. Growth is first
// noticed at a scale other than 0, and the button is ready half a second after that.
TEST_F(StorySceneTest, NextButtonGrowsOneSecondAfterTheLastLetter)
{
    game::FirstDay* l = startFirstDay();
    const double typing = waitForEffect(kFirstVoice);
    const double growing = waitUntil([&] { return l->nextButton->scaleX() != 0.0f; });
    EXPECT_NEAR(growing - typing, 29 * 1.8 / 28 + 1.0, 2.0 / 60);
    const double grown = waitUntil([&] { return nextButtonReady(); });
    EXPECT_NEAR(grown - growing, 0.5, 2.0 / 60);
    // The bubble is turned, so the button carries the same signs and reads upright.
    EXPECT_EQ(l->nextButton->scaleX(), -1.0f);
    EXPECT_EQ(l->nextButton->scaleY(), -1.0f);
}

TEST_F(StorySceneTest, TapsWhileTypingDoNothingAndASecondTapWithinASecondIsIgnored)
{
    game::FirstDay* l = startFirstDay();
    ASSERT_GT(waitUntil([&] { return nextButtonReady(); }), 0);
    // The bubble moves with the speaker, so this place is kept for row 2, when it is Isabella's
    // turn again and taps here would land on the button.
    const engine::Vec2 isabellasButton = nextButtonOnScreen();
    tapAt(isabellasButton);           // row 0 → row 1
    ASSERT_TRUE(tapNextWhenReady());  // row 1 → row 2, Isabella's place again
    ASSERT_GT(waitForEffect("L1_Isabella_I would like to be friend of him.mp3"), 0);
    EXPECT_EQ(l->dialogueStep, 3);
    // Five taps spread over 1.5 s while the line is still being typed.
    for (int i = 0; i < 5; ++i) {
        tapAt(isabellasButton);
        wait(0.3);
    }
    EXPECT_EQ(l->dialogueStep, 3);
    ASSERT_GT(waitUntil([&] { return nextButtonReady(); }), 0);
    tapAt(isabellasButton);
    // Counted after the accepted tap, so the tap that follows at once must leave the number
    // unchanged.
    const int taps = audio_->count("TapButton53.mp3");
    tapAt(isabellasButton);
    // Long enough for the next row to start at 0.5 s and its voice at 1.0 s; a second accepted tap
    // would show up in the step or the tap sound.
    wait(1.2);
    EXPECT_EQ(audio_->count("TapButton53.mp3"), taps);
    EXPECT_EQ(l->dialogueStep, 4);
    EXPECT_EQ(audio_->count("L1_Olivia_aha And then.mp3"), 1);
}

TEST_F(StorySceneTest, NextTapShrinksTheBubbleAndPlaysTheNextRowHalfASecondLater)
{
    game::FirstDay* l = startFirstDay();
    ASSERT_TRUE(waitUntil([&] { return nextButtonReady(); }) > 0);
    tapAt(nextButtonOnScreen());
    const double tapped = now();
    EXPECT_GT(l->lockSprite->numberOfRunningActions(), 0);
    const double row = waitUntil([&] { return l->dialogueStep == 2; });
    EXPECT_NEAR(row - tapped, 0.5, 2.0 / 60);
    // At this moment the bubble has shrunk to 0 and already stands at the other speaker's place,
    // so the move is not seen.
    EXPECT_EQ(l->textPopup->position(), engine::Vec2(226, 575));
    EXPECT_EQ(l->textPopup->scaleX(), 0.0f);
    const double voice = waitForEffect(kSecondVoice);
    // Half a second of shrinking and half a second of growing: the voice starts when the bubble is
    // back at full size.
    EXPECT_NEAR(voice - tapped, 1.0, 2.0 / 60);
    EXPECT_EQ(l->textPopup->scaleX(), -1.0f);
}

TEST_F(StorySceneTest, MenuButtonDuringALineLeavesAfterTheBounceAndTheVoiceGoesOn)
{
    game::FirstDay* l = startFirstDay();
    ASSERT_GT(waitForEffect(kFirstVoice), 0);
    tapNode(l->menuButton);
    const double tapped = now();
    EXPECT_EQ(l->menuButton->opacity(), 254);
    const double left = waitUntil([&] { return sceneName() == "LevelScreen"; }, 2.0);
    // The level is left about 0.4 s after the tap; the tolerance of three frames covers the steps
    // in between.
    EXPECT_NEAR(left - tapped, 0.4, 3.0 / 60);
    // Unlike the back key, the menu button lets the voice play on.
    EXPECT_EQ(audio_->stopAllCount, 0);
    EXPECT_TRUE(audio_->stopped.empty());
}

TEST_F(StorySceneTest, BackKeyStopsTheVoiceAtOnceAndLeaves)
{
    game::FirstDay* l = startFirstDay();
    ASSERT_GT(waitForEffect(kFirstVoice), 0);
    backKey();
    EXPECT_EQ(audio_->stopAllCount, 1);
    EXPECT_FALSE(l->keyListener->isEnabled());
    EXPECT_FALSE(l->touchListener->isEnabled());
    EXPECT_EQ(sceneName(), "LevelScreen");
}

// The back key must also cancel a row that is already scheduled, or its voice would start during
// the fade to the level screen.
TEST_F(StorySceneTest, BackKeyWhileARowIsOnItsWayStartsNoLineInTheFade)
{
    struct Case {
        const char* when;
        bool afterATap;  // else before the opening's first row
    };
    for (const Case& c : {Case{"the bubble shrinking after a tap", true}, Case{"the end of the opening", false}}) {
        SCOPED_TRACE(c.when);
        game::FirstDay* l = startFirstDay();
        if (c.afterATap) {
            ASSERT_TRUE(tapNextWhenReady());
            // 0.2 s falls within the half second between the tap and its row, so that row is still
            // pending when the key comes.
            wait(0.2);
        } else {
            wait(7.5);
        }
        const int step = l->dialogueStep;
        const std::size_t played = audio_->effects.size();
        engine::Ref<game::FirstDay> kept(l);  // the level screen replaces it after the fade
        backKey();
        // Outlasts the delay of the pending row, so a row that had not been cancelled would have
        // changed the step or the effect count.
        wait(1.5);
        EXPECT_EQ(l->dialogueStep, step);
        EXPECT_EQ(audio_->effects.size(), played) << audio_->effects.back().file;
        EXPECT_EQ(sceneName(), "LevelScreen");
    }
}

TEST_F(StorySceneTest, OtherKeysAreIgnored)
{
    startFirstDay();
    wait(3);
    director().events().queueKey(engine::KeyCode::Other, false);
    frames(1);
    EXPECT_EQ(sceneName(), "FirstDay");
    EXPECT_EQ(audio_->stopAllCount, 0);
}

TEST_F(StorySceneTest, RewardedVideoButtonAsksTheHostAndNothingElse)
{
    game::FirstDay* l = startFirstDay();
    wait(2.1);
    // Parked far off the canvas: reached only by a touch converted that far.
    tapNode(l->videoButton);
    EXPECT_EQ(host_->count("ShowRewardedVideo"), 1);
    // A tap that leads away would have lowered this to 254.
    EXPECT_EQ(l->menuButton->opacity(), 255);
    EXPECT_EQ(sceneName(), "FirstDay");
}

// The progress is checked twice: right after the ending row, which writes level 1 + 1 = 2 as the
// next level and 1 as the last, and again after leaving by the menu, which must not change it.
TEST_F(StorySceneTest, EndingWritesTheProgressEvenWhenLeavingByTheMenuButton)
{
    game::FirstDay* l = startFirstDay();
    ASSERT_TRUE(playToEnding());
    EXPECT_EQ(store().getInt("whichLevel"), 2);
    EXPECT_EQ(store().getInt("whichLastLevel"), 1);
    EXPECT_EQ(game::whichLevel, 2);
    EXPECT_EQ(audio_->count("Sparkle104.mp3"), 1);
    EXPECT_EQ(host_->count("requestNewInterstitial"), 1);
    // The next-level button pulses; the next button never comes back.
    std::vector<float> pulse;
    // The scale swings, so one reading could catch a low point; the largest of six over 0.6 s is
    // compared instead.
    for (int i = 0; i < 6; ++i) {
        wait(0.1);
        pulse.push_back(l->backButton->scaleX());
    }
    EXPECT_GT(*std::max_element(pulse.begin(), pulse.end()), 0.9f);
    // Far longer than the one second after which the next button returns on an ordinary line.
    wait(10);
    EXPECT_EQ(l->nextButton->scaleX(), 0.0f);
    EXPECT_EQ(l->textPopup->scaleX(), 0.0f);
    tapNode(l->menuButton);
    ASSERT_GT(waitUntil([&] { return sceneName() == "LevelScreen"; }, 2.0), 0);
    EXPECT_EQ(store().getInt("whichLevel"), 2);
    EXPECT_EQ(store().getInt("whichLastLevel"), 1);
}

TEST_F(StorySceneTest, NextLevelButtonShowsAnInterstitialAndLeadsOn)
{
    game::FirstDay* l = startFirstDay();
    ASSERT_TRUE(playToEnding());
    // The next-level button starts at scale 0 and needs a moment to grow before it is tapped.
    wait(0.6);
    tapNode(l->backButton);
    EXPECT_EQ(host_->count("ShowFullScreenAd"), 1);
    EXPECT_EQ(l->menuButton->opacity(), 254);
    // createLevelScene gives null for a level that is not built, and the button then leads to the
    // level screen.
    const std::string next = game::createLevelScene(ctx(), 2) ? "ClassView" : "LevelScreen";
    EXPECT_GT(waitUntil([&] { return sceneName() == next; }, 2.0), 0);
}

TEST_F(StorySceneTest, OnceAButtonLeadsAwayTheBackKeyAndFurtherTapsAreIgnored)
{
    struct Case {
        const char* what;
        bool afterEnding;  // the next-level button after the ending, else the menu button mid-line
    };
    for (const Case& c : {Case{"menu button during a line", false}, Case{"next-level button", true}}) {
        SCOPED_TRACE(c.what);
        game::FirstDay* l = startFirstDay();
        if (c.afterEnding) {
            ASSERT_TRUE(playToEnding());
            wait(0.6);
        } else {
            ASSERT_GT(waitForEffect(kFirstVoice), 0);
        }
        // Taps made while playing to the ending are already in this count, so the check at the end
        // allows for one more.
        const int taps = audio_->count("TapButton53.mp3");
        int scenes = 0;
        // Installed after FirstDay has started, so it counts just the scenes that follow it.
        director().onSceneStart = [&](engine::Scene&) { ++scenes; };
        tapNode(c.afterEnding ? l->backButton : l->menuButton);
        // Within the roughly 0.4 s before the scene changes: FirstDay is still running, and the
        // back key and the second tap reach a level that is already leaving.
        wait(0.2);
        backKey();
        tapNode(l->menuButton);
        EXPECT_EQ(audio_->stopAllCount, 0);
        EXPECT_EQ(sceneName(), "FirstDay");
        wait(1.5);
        EXPECT_EQ(scenes, 1);
        const bool levelTwoBuilt = game::createLevelScene(ctx(), 2) != nullptr;
        EXPECT_EQ(sceneName(), c.afterEnding && levelTwoBuilt ? "ClassView" : "LevelScreen");
        EXPECT_EQ(host_->count("ShowFullScreenAd"), c.afterEnding ? 1 : 0);
        EXPECT_EQ(audio_->count("TapButton53.mp3"), taps + 1);
    }
}

// Keeps what a capture would draw instead of drawing it.
class KeepingRenderer : public engine::Renderer {
public:
    // Copies the draw list, so it can be examined after the capture has returned. The result tells
    // the caller whether the file was written, which a test can turn to failure through fails.
    bool savePng(const engine::DrawList& list, int width, int height, const std::string& path) override
    {
        saved = list;
        size = {float(width), float(height)};
        file = path;
        return !fails;
    }
    // Ordinary frames are dropped, so saved holds nothing but the latest capture.
    void present(const engine::DrawList&) override {}

    bool draws(const std::string& image) const
    {
        for (const auto& c : saved.commands())
            if (c.texture.kind == engine::TextureSource::Kind::Image && c.texture.image->name == image) return true;
        return false;
    }
    // The horizontal extent of the first quad of the image.
    std::pair<float, float> spanOf(const std::string& image) const
    {
        // Commands without an image are skipped before the name is read. The first match decides,
        // and its lowest and highest vertex x give the span; {0, 0} means the image was not drawn.
        for (const auto& c : saved.commands()) {
            if (!c.texture.image || c.texture.image->name != image) continue;
            float lo = 1e9f, hi = -1e9f;
            for (std::size_t i = 0; i < c.vertexCount; ++i) {
                lo = std::min(lo, saved.vertices()[c.firstVertex + i].x);
                hi = std::max(hi, saved.vertices()[c.firstVertex + i].x);
            }
            return {lo, hi};
        }
        return {0, 0};
    }

    engine::DrawList saved;
    engine::Size size;
    std::string file;
    bool fails = false;  // as a full disk would
};

TEST_F(StorySceneTest, AScreenshotNotWrittenWholeIsNotSavedToTheGallery)
{
    // The directory and the renderer factory must be set before startFirstDay, which builds the
    // runtime.
    writableDir_ = "/tmp/heartstrings-story-test";
    makeRenderer_ = [] {
        auto r = std::make_unique<KeepingRenderer>();
        r->fails = true;
        return r;
    };
    game::FirstDay* l = startFirstDay(true);
    ASSERT_GT(waitForEffect(kFirstVoice), 0);
    wait(0.5);
    tapNode(l->cameraButton);
    // The camera sound is heard even when writing fails; it is the call to the gallery that is
    // held back.
    EXPECT_EQ(audio_->count("camera.mp3"), 1);
    EXPECT_EQ(host_->count("saveToGallary"), 0);
}

TEST_F(StorySceneTest, ScreenshotOnACompactScreenIsUnsqueezedAndWithoutTheTopBar)
{
    // Points into an object owned through the unique_ptr that the factory hands over, so it may be
    // used just as long as that owner lives.
    KeepingRenderer* renderer = nullptr;
    writableDir_ = "/tmp/heartstrings-story-test";
    makeRenderer_ = [&renderer] {
        auto r = std::make_unique<KeepingRenderer>();
        renderer = r.get();
        return r;
    };
    game::FirstDay* l = startFirstDay(true);
    ASSERT_GT(waitForEffect(kFirstVoice), 0);
    wait(0.5);
    tapNode(l->cameraButton);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(audio_->count("camera.mp3"), 1);
    EXPECT_EQ(renderer->file, "/tmp/heartstrings-story-test/saveImage.png");
    EXPECT_EQ(renderer->size, engine::Size(1024, 768));
    // Still squeezed by 0.8, the background would span 0 to 1024. At full width it overhangs the
    // canvas by (1280 - 1024) / 2 = 128 on each side.
    const auto background = renderer->spanOf("L1_Bg_1.png");
    // Unsqueezed: the 1280-wide background at its own width, centred on the canvas.
    EXPECT_NEAR(background.first, -128, 1e-3);
    EXPECT_NEAR(background.second, 1152, 1e-3);
    EXPECT_TRUE(renderer->draws("TextPopup.png"));
    // Three names cover four buttons, because the video button shows the menu image too.
    for (const char* button : {"setting_Menu.png", "setting_Camera.png", "setting_Back.png"})
        EXPECT_FALSE(renderer->draws(button)) << button;
    // Asserted first, because the next check reads the last host call and needs one to exist. The
    // host is given the bare file name, not the full path.
    ASSERT_EQ(host_->count("saveToGallary"), 1);
    EXPECT_EQ(host_->calls().back().args, std::vector<std::string>{"saveImage.png"});
    // On screen again, squeezed again; taps are ignored for a second.
    EXPECT_TRUE(l->menuButton->isVisible() && l->cameraButton->isVisible() && l->videoButton->isVisible() &&
                l->backButton->isVisible());
    EXPECT_FLOAT_EQ(l->scaleX(), 0.8f);
    // The lowered opacity marks the one-second lock after a screenshot, during which the menu tap
    // below must not leave the level.
    EXPECT_LT(l->menuButton->opacity(), 255);
    tapNode(l->menuButton);
    EXPECT_EQ(sceneName(), "FirstDay");
    wait(1.0);
    EXPECT_EQ(l->menuButton->opacity(), 255);
}

}  // namespace
}  // namespace testing_game
