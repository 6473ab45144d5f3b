/*
 * Opens the level screen with chosen progress on the virtual clock and checks which cards are
 * locked, where the strip rests and how the player leaves. Stored keys and the global level are
 * set before the screen is created, since its locks and opening scroll follow from them. The tests
 * then let frames pass, mostly 2.1 s so that the scroll is over and input is accepted, and send
 * touches or the back key. Results are read from the nodes, the store, the host calls and the
 * running scene's name.
 */
#include "game/menus/LevelScreen.h"

#include <cmath>

#include "engine/ProgressTimer.h"
#include "game/menus/MenuFixture.h"
#include "game/shell/GameGlobals.h"

namespace testing_game {
namespace {

class LevelScreenTest : public MenuFixture {
protected:
    // A lock is a child node of its card, so a card without children is open.
    static bool locked(const engine::Sprite* card) { return !card->children().empty(); }
    // One letter per card in strip order, L for locked and o for open: "ooooLLLLLL" means cards 1
    // to 4 are open.
    static std::string lockPattern(const game::LevelScreen* screen)
    {
        std::string out;
        for (const engine::Sprite* card : screen->cards) out += locked(card) ? 'L' : 'o';
        return out;
    }
    // Null for an open card, and also when the first child is not a progress timer, so callers
    // check it before reading a percentage that may be gone.
    engine::ProgressTimer* lockOf(const engine::Sprite* card) const
    {
        if (card->children().empty()) return nullptr;
        return dynamic_cast<engine::ProgressTimer*>(card->children().front().get());
    }
    float pagerX() const { return levelScreen()->pager->position().x; }
    // A point of the layer (canvas units before the compact squeeze) as the screen shows it.
    engine::Vec2 screenPoint(engine::Vec2 layerPoint) const { return levelScreen()->convertToWorldSpace(layerPoint); }
    // Touches are sent in screen coordinates. Converting from the layer lets a test name the same
    // point whether or not the compact squeeze is on.
    void tapLayer(engine::Vec2 p)
    {
        const engine::Vec2 s = screenPoint(p);
        tap(s.x, s.y);
    }
    // Down at a layer point, moves of dx in steps, up where the finger ends.
    void dragLayer(engine::Vec2 from, float dx, int steps = 4)
    {
        touch(engine::TouchPhase::Began, screenPoint(from).x, screenPoint(from).y);
        // The moves are evenly spaced and the last one already reaches the full dx: for -300 in 4
        // steps they are -75, -150, -225 and -300.
        for (int i = 1; i <= steps; ++i) {
            const engine::Vec2 s = screenPoint({from.x + dx * float(i) / float(steps), from.y});
            touch(engine::TouchPhase::Moved, s.x, s.y);
        }
        const engine::Vec2 end = screenPoint({from.x + dx, from.y});
        touch(engine::TouchPhase::Ended, end.x, end.y);
    }
};

TEST_F(LevelScreenTest, FirstVisitLocksAllScrollsToCardOneAndUnlocksIt)
{
    game::LevelScreen* screen = openLevelScreen(1, 0, 1);
    EXPECT_EQ(lockPattern(screen), "LLLLLLLLLL");
    EXPECT_EQ(lockOf(screen->cards[0])->percentage(), 100.0f);
    // The strip starts on card 10, nine steps of 512 to the left, and travels to card 1 at 0.
    EXPECT_EQ(pagerX(), -512.0f * 9);
    EXPECT_EQ(hostCalls("requestNewInterstitial"), 1);
    frames(104);  // 1.733 s
    EXPECT_LT(pagerX(), 0.0f);
    // The key is written when the scroll arrives, not at creation, so one frame earlier it still
    // holds the old value.
    EXPECT_EQ(store().getInt("whichLastLevel"), 0);
    frames(1);  // 1.75 s
    EXPECT_EQ(pagerX(), 0.0f);
    EXPECT_EQ(store().getInt("whichLastLevel"), 1);
    // The lock drains from 100 to 0 in one second: 30 frames at 60 per second leave 50, and after
    // 60 the lock node is gone from the card.
    frames(30);
    ASSERT_NE(lockOf(screen->cards[0]), nullptr);
    EXPECT_NEAR(lockOf(screen->cards[0])->percentage(), 50.0f, 0.01f);
    frames(30);
    EXPECT_EQ(lockPattern(screen), "oLLLLLLLLL");
}

// One visit: the two stored keys, the global level, and what they must lead to. The stored last
// level sets the locks at creation, while the global level sets the card scrolled to, so the two
// can point to different cards.
struct VisitCase {
    const char* what;
    int storedLevel, lastLevel, globalLevel;
    const char* atCreation;
    float pagerTarget;
    const char* afterUnlock;
    int lastLevelAfter;
};

TEST_F(LevelScreenTest, ProgressKeysDecideLocksScrollAndUnlock)
{
    const VisitCase cases[] = {
        {"after level 3", 4, 3, 4, "oooLLLLLLL", -512.0f * 3, "ooooLLLLLL", 4},
        {"after level 10", 11, 11, 11, "oooooooooo", -512.0f * 9, "oooooooooo", 11},
        {"level 2 replayed with five open", 3, 2, 3, "ooLLLLLLLL", -512.0f * 2, "oooLLLLLLL", 3},
        {"returning without finishing", 4, 4, 1, "ooooLLLLLL", 0.0f, "ooooLLLLLL", 4},
    };
    for (const VisitCase& c : cases) {
        SCOPED_TRACE(c.what);
        game::LevelScreen* screen = openLevelScreen(c.storedLevel, c.lastLevel, c.globalLevel);
        // The global is capped at the last card: 11, left by finishing level 10, becomes 10, and
        // the strip stops at -4608.
        EXPECT_LE(game::whichLevel, 10);
        EXPECT_EQ(lockPattern(screen), c.atCreation);
        int lastLevelWrites = 0;
        // Hooked up only after the screen is open, so the writes that set up the case are not
        // counted.
        store().onWrite = [&](const std::string& key, const engine::Store::Value&) {
            lastLevelWrites += key == "whichLastLevel";
        };
        wait(3.5);
        EXPECT_EQ(pagerX(), c.pagerTarget);
        EXPECT_EQ(lockPattern(screen), c.afterUnlock);
        EXPECT_EQ(store().getInt("whichLastLevel"), c.lastLevelAfter);
        // Equal keys mean there is nothing new to unlock and no write; with 4 and 3 stored, card 4
        // opens and the key is written once.
        EXPECT_EQ(lastLevelWrites, c.storedLevel == c.lastLevel ? 0 : 1);
        // The callback refers to a counter that ends with this pass of the loop, so it must be
        // removed before then.
        store().onWrite = nullptr;
    }
}

TEST_F(LevelScreenTest, OpeningScrollLastsTwoSecondsLessAQuarterPerLevel)
{
    // Frames until the strip rests on the card of whichLevel; from level 8 on, the next frame.
    const std::pair<int, int> cases[] = {{1, 105}, {2, 90}, {4, 60}, {7, 15}, {8, 1}, {9, 1}, {10, 1}, {11, 1}};
    for (const auto& [level, frameCount] : cases) {
        SCOPED_TRACE(level);
        openLevelScreen(level, level - 1, level);
        // Level 11 has no card of its own and shares the target of level 10. The durations follow
        // 2 - 0.25 × level: level 4 takes 1 s, or 60 frames, and level 8 none.
        const float target = -512.0f * float(std::min(level, 10) - 1);
        if (frameCount > 1) {
            frames(frameCount - 1);
            EXPECT_NE(pagerX(), target);
        }
        frames(1);
        EXPECT_EQ(pagerX(), target);
    }
}

TEST_F(LevelScreenTest, CardsScaleByTheirDistanceFromTheCentreInDoublePrecision)
{
    game::LevelScreen* screen = openLevelScreen(11, 11, 10);
    frames(2);
    EXPECT_EQ(screen->cards[9]->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(screen->cards[8]->scaleX(), 0.8f);
    // Positions with fractions show where rounding happens: the exact comparison below holds only
    // if the distance is worked out in double and rounded to float once, at the end.
    for (float x : {-4608.0f, -4321.37f, -1.0f / 3.0f}) {
        screen->pager->setPosition(x, 0);
        frames(1);
        for (const engine::Sprite* card : screen->cards) {
            const engine::Vec2 at = screen->cardPosition(card);
            EXPECT_NEAR(at.x, x + card->position().x, 1e-3f);
            const double d = std::hypot(double(at.x) - 512.0, double(at.y) - 384.0);
            // A centred card has d = 0 and scale 1; its neighbour, 512 away, has 2048 / 2560 =
            // 0.8.
            EXPECT_EQ(card->scaleX(), float((2560.0 - d) / 2560.0)) << x;
            EXPECT_EQ(card->scaleY(), card->scaleX());
        }
    }
}

TEST_F(LevelScreenTest, OnThePortraitCanvasTheCentredCardStillHasScaleOneAndCanBeChosen)
{
    // The setup is written out because openLevelScreen launches on the default canvas. Here cards
    // are 384 apart, half the width of 768, and card 10 rests at -3456.
    launch({768, 1024});
    store().setInt("whichLastLevel", 11);
    store().setInt("whichLevel", 11);
    game::whichLevel = 10;
    director().replaceScene(game::createLevelScreenScene(ctx()));
    frames(1);
    wait(2.1);
    game::LevelScreen* screen = levelScreen();
    EXPECT_EQ(screen->pager->position().x, -384.0f * 9);
    EXPECT_EQ(screen->cards[9]->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(screen->cards[8]->scaleX(), 0.8f);
    tapNode(screen->cards[9]);
    // An opacity of 254 instead of 255 marks the home button once a way out has been chosen; the
    // other tests read the same mark.
    EXPECT_EQ(screen->homeButton->opacity(), 254);
    EXPECT_EQ(hostCalls("ShowFullScreenAd"), game::levelBuilt(10) ? 1 : 0);
}

TEST_F(LevelScreenTest, ATapThatStraysUnderThirtyUnitsChoosesThirtyDrags)
{
    for (const float dx : {29.0f, 30.0f, -29.0f}) {
        SCOPED_TRACE(dx);
        openLevelScreen(11, 11, 5, false);
        wait(2.1);
        ASSERT_EQ(pagerX(), -512.0f * 4);
        dragLayer({512, 384}, dx);
        // The limit is exclusive and ignores direction: 29 and -29 are taps, 30 is already a drag.
        const bool tap = std::fabs(dx) < 30;
        EXPECT_EQ(hostCalls("ShowFullScreenAd"), tap && game::levelBuilt(5) ? 1 : 0);
        EXPECT_EQ(levelScreen()->homeButton->opacity(), tap ? 254 : 255);
        // A tap puts the strip back at once; a drag snaps back to the nearest card.
        if (!tap) wait(0.35);
        EXPECT_EQ(pagerX(), -512.0f * 4);
    }
}

TEST_F(LevelScreenTest, LockedOrOffCentreCardsDoNotStartALevelAndTheStripSnaps)
{
    openLevelScreen(1, 0, 1);
    wait(3.0);
    ASSERT_EQ(lockPattern(levelScreen()), "oLLLLLLLLL");
    // Card 2 peeks in at the right edge: not centred.
    tapLayer({900, 384});
    wait(0.4);
    EXPECT_EQ(pagerX(), 0.0f);
    // Dragged past half way, card 2 is the nearest and is centred; it is locked.
    dragLayer({700, 384}, -300);
    wait(0.4);
    // With the strip at -300, card 2 is 212 from the centre and card 1 is 300, so card 2 wins.
    EXPECT_EQ(pagerX(), -512.0f);
    tapLayer({512, 384});
    wait(0.4);
    EXPECT_EQ(hostCalls("ShowFullScreenAd"), 0);
    EXPECT_EQ(levelScreen()->homeButton->opacity(), 255);
    EXPECT_EQ(pagerX(), -512.0f);
}

TEST_F(LevelScreenTest, OfEquallyNearCardsTheFirstWins)
{
    game::LevelScreen* screen = openLevelScreen(11, 11, 1, false);
    wait(2.1);
    for (const auto& [x, snapped] : {std::pair{-256.0f, 0.0f}, std::pair{-256.0f * 7, -512.0f * 3}}) {
        screen->pager->setPosition(x, 0);
        // At -256, cards 1 and 2 are both 256 from the centre and index 0 wins; at -1792, cards 4
        // and 5 tie and index 3 wins. The index counts from zero.
        EXPECT_EQ(screen->nearestCard(), int(-snapped / 512));
        tap(512, 730);  // above the cards
        wait(0.35);
        EXPECT_EQ(pagerX(), snapped);
    }
}

TEST_F(LevelScreenTest, ChoosingACardRefusesEveryFurtherTouch)
{
    openLevelScreen(11, 11, 10);
    wait(2.1);
    tapLayer({512, 384});
    EXPECT_EQ(game::whichLevel, 10);
    EXPECT_EQ(played("Sparkle107.mp3"), 1);
    const int ads = hostCalls("ShowFullScreenAd");
    EXPECT_EQ(ads, game::levelBuilt(10) ? 1 : 0);
    // An accepted touch on the home button plays this sound, so an unchanged count shows that the
    // touch was refused.
    const int taps = played("TapButton53.mp3");
    tapNode(levelScreen()->homeButton);
    dragLayer({512, 384}, -200);
    EXPECT_EQ(played("TapButton53.mp3"), taps);
    EXPECT_EQ(hostCalls("ShowFullScreenAd"), ads);
    EXPECT_EQ(pagerX(), -512.0f * 9);
}

TEST_F(LevelScreenTest, AChosenCardPulsesThenEntersItsLevelOrStaysWhenItIsNotBuilt)
{
    for (int level : {1, 2, 3, 10}) {
        SCOPED_TRACE(level);
        openLevelScreen(11, 11, level);
        wait(2.1);
        tapLayer({512, 384});
        frames(12);
        EXPECT_LT(levelScreen()->cards[std::size_t(level - 1)]->scaleX(), 1.0f);  // the pulse shows
        wait(0.3);
        // The scene made here only answers whether the level exists, null meaning it does not, and
        // is then dropped.
        const bool built = game::createLevelScene(ctx(), level) != nullptr;
        EXPECT_EQ(hostCalls("ShowFullScreenAd"), built ? 1 : 0);
        if (built) {
            EXPECT_EQ(sceneName(), game::levelClassName(level));
        } else {
            EXPECT_EQ(sceneName(), "LevelScreen");
            EXPECT_EQ(levelScreen()->homeButton->opacity(), 255);
        }
    }
}

TEST_F(LevelScreenTest, EveryWayOutShowsTheInterstitial)
{
    enum Way { Home, Back, Card };
    for (Way way : {Home, Back, Card}) {
        SCOPED_TRACE(way);
        // Level 1 is open at creation and the global level centres it, so the tap in the middle
        // can choose it.
        openLevelScreen(2, 1, 1);
        wait(2.1);
        if (way == Home) tapNode(levelScreen()->homeButton);
        if (way == Back) backKey();
        if (way == Card) tapLayer({512, 384});
        EXPECT_EQ(hostCalls("requestNewInterstitial"), 1);
        EXPECT_EQ(hostCalls("ShowFullScreenAd"), 1);
        EXPECT_FALSE(game::isAdRequest);
    }
}

TEST_F(LevelScreenTest, HomeFlipsThenFadesToTheMainScreen)
{
    openLevelScreen(2, 1, 1);
    wait(2.1);
    tapNode(levelScreen()->homeButton);
    EXPECT_EQ(levelScreen()->homeButton->opacity(), 254);
    EXPECT_EQ(played("TapButton53.mp3"), 1);
    frames(10);
    // A negative horizontal scale means the button is seen mirrored, part of the way through its
    // flip.
    EXPECT_LT(levelScreen()->homeButton->scaleX(), 0.0f);
    wait(0.3);
    EXPECT_EQ(sceneName(), "MainScreen");
}

TEST_F(LevelScreenTest, BackKeyTwiceWithinTwoSecondsLeavesOnce)
{
    openLevelScreen(2, 1, 1);
    wait(2.1);
    int scenes = 0;
    director().onSceneStart = [&](engine::Scene&) { ++scenes; };
    // Both presses are queued before a single frame runs, so the second arrives while the first is
    // already changing the scene and must not start another change.
    for (int i = 0; i < 2; ++i) {
        director().events().queueKey(engine::KeyCode::Back, true);
        director().events().queueKey(engine::KeyCode::Back, false);
    }
    frames(1);
    EXPECT_EQ(sceneName(), "MainScreen");
    EXPECT_EQ(scenes, 1);
    EXPECT_EQ(hostCalls("ShowFullScreenAd"), 1);
    EXPECT_TRUE(director().isInTransition());
    wait(0.5);
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(LevelScreenTest, TouchesAndTheBackKeyStartTwoSecondsAfterCreation)
{
    openLevelScreen(2, 1, 1);
    // Just short of the two seconds; the later 0.2 s brings the total to 2.1 and past the limit.
    wait(1.9);
    backKey();
    tapNode(levelScreen()->homeButton);
    EXPECT_EQ(sceneName(), "LevelScreen");
    EXPECT_EQ(hostCalls("ShowFullScreenAd"), 0);
    wait(0.2);
    backKey();
    EXPECT_EQ(sceneName(), "MainScreen");
}

}  // namespace
}  // namespace testing_game
