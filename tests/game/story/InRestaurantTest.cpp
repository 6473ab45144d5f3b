/*
 * Follows the restaurant level from its furniture and seated puppets to the ending that opens
 * level 10. Much of it samples the level frame by frame, because idle faces run at a random rhythm
 * and must disturb neither the man's shadow nor the script. The opening is checked against fixed
 * times up to the first line at 14 s, and the fade to black against the tap that starts it. Faces
 * are recognised by image, poses by leg angles and the fade by its tag.
 */
#include "game/story/InRestaurant.h"

#include "engine/LayerColor.h"
#include "game/story/RestaurantFixture.h"

namespace testing_game {
namespace {

using game::InRestaurant;

class InRestaurantTest : public RestaurantFixture<InRestaurant> {
protected:
    // Gives null while the level has no fade, so the tests use it both to wait for the black layer
    // and to see that it has been taken away.
    engine::LayerColor* blackLayer() const
    {
        return dynamic_cast<engine::LayerColor*>(level()->childByTag(InRestaurant::kFadeTag));
    }
    // Compares the angles exactly, so a puppet halfway through standing up or sitting down counts
    // as not seated.
    static bool seated(const game::Puppet* p)
    {
        return p->legL[0]->rotation() == -90 && p->legR[0]->rotation() == -90 && p->legL[1]->rotation() == 90 &&
               p->legR[1]->rotation() == 90;
    }
    // Judges by the picture on a single overlay of the face; another image there counts as an
    // expression.
    static bool neutral(const game::CharacterGirl3* sophia)
    {
        const std::string& face = sophia->expressionOverlay(1)->image();
        return face == "Girl3_1_Normal_1.png";
    }
};

struct StageSprite {
    const char* image;
    engine::Vec2 position;
    int z;
    float scaleX, scaleY;
};

TEST_F(InRestaurantTest, RestaurantIsBuiltInItsOrderWithBothPuppetsSeated)
{
    InRestaurant* l = startLevel();
    const StageSprite stage[] = {
        {"L9_Bg.png", {512, 384}, 0, 1, 1},      {"L9_Chair.png", {936, 405}, 0, -0.6f, 0.6f},
        {"L9_Table.png", {1043, 380}, 2, 0.6f, 0.6f}, {"L9_Chair.png", {382, 324}, 4, -1, 1},
        {"L9_Chair.png", {661, 324}, 4, 1, 1},    {"L9_Table.png", {514, 271}, 6, 1, 1},
    };
    // Makes sure the six indexed reads below stay inside the list; further children may follow.
    ASSERT_GE(l->children().size(), std::size(stage));
    for (std::size_t i = 0; i < std::size(stage); ++i) {
        SCOPED_TRACE(stage[i].image);
        // The list is read in building order, not by depth: the boy also has z 0 but is not among
        // these first six, although some of them have a higher z.
        auto* sprite = dynamic_cast<engine::Sprite*>(l->children()[i].get());
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->image(), stage[i].image);
        EXPECT_EQ(sprite->position(), stage[i].position);
        EXPECT_EQ(sprite->localZOrder(), stage[i].z);
        EXPECT_EQ(sprite->scaleX(), stage[i].scaleX);
        EXPECT_EQ(sprite->scaleY(), stage[i].scaleY);
    }
    EXPECT_EQ(l->lockSprite, l->children()[0].get());
    EXPECT_EQ(l->boy->position(), engine::Vec2(925, 200));
    EXPECT_EQ(l->boy->localZOrder(), 0);
    EXPECT_TRUE(seated(l->boy));
    // The shadow belongs to the standing figure, so it is transparent while he sits.
    EXPECT_EQ(l->boy->dropShadow->opacity(), 0);
    EXPECT_EQ(l->girl3->position(), engine::Vec2(363, 137));
    EXPECT_EQ(l->girl3->localZOrder(), 4);
    for (const engine::Sprite* skirt : {l->girl3->legL[0], l->girl3->legR[0]}) {
        EXPECT_EQ(skirt->scaleX(), 0.7f);
        EXPECT_EQ(skirt->scaleY(), 0.8f);
        // A running action could change the shortened skirt again, so none may be left on it.
        EXPECT_EQ(skirt->numberOfRunningActions(), 0);
    }
    EXPECT_EQ(l->textPopup->localZOrder(), 7);
    EXPECT_EQ(l->nextButton->position(), engine::Vec2(382, 260));
    EXPECT_EQ(l->actionStep, 0);
}

TEST_F(InRestaurantTest, JacobTurnsStandsWalksOverAndSitsDownForTheFirstLineAtFourteenSeconds)
{
    InRestaurant* l = startLevel();
    // By now he has moved 30 units to the right and turned, as the negative scale shows, but he is
    // still in the seated pose.
    wait(3.05);
    EXPECT_EQ(l->boy->position(), engine::Vec2(955, 200));
    EXPECT_EQ(l->boy->body()->scaleX(), -0.5f);
    EXPECT_TRUE(seated(l->boy));
    wait(3.95);  // 7.0 s: up, at the end of his first step
    EXPECT_EQ(l->boy->legL[0]->rotation(), 0);
    EXPECT_EQ(l->boy->legR[1]->rotation(), 0);
    EXPECT_EQ(l->boy->dropShadow->opacity(), 255);
    EXPECT_EQ(l->boy->position(), engine::Vec2(981, 262));
    const double first = waitUntil([&] { return l->dialogueStep == 1; });
    EXPECT_NEAR(first, 14.0, 1.5 / 60);
    EXPECT_EQ(l->boy->position(), engine::Vec2(693, 33));
    // He started at depth 0 and has to end at 4, the depth of the two chairs at the front table
    // and of Sophia.
    EXPECT_EQ(l->boy->localZOrder(), 4);
    EXPECT_TRUE(seated(l->boy));
    EXPECT_EQ(l->boy->dropShadow->opacity(), 0);
    EXPECT_EQ(l->textPopup->position(), engine::Vec2(660, 582));
    // Their loops of idle faces (and the walk) are over.
    EXPECT_EQ(l->boy->numberOfRunningActions(), 0);
    EXPECT_EQ(l->girl3->numberOfRunningActions(), 0);
    EXPECT_NEAR(waitForEffect("L9_Jacob_Hey are you waiting for someone.mp3") - first, 0.5, 1.5 / 60);
}

TEST_F(InRestaurantTest, JacobsShadowAppearsWhenHeStandsAndGoesWhenHeSitsWhateverHisFacesDo)
{
    // His faces end on the shadow's timer; whatever their rhythm, the shadow's fades hold.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        InRestaurant* l = startLevel(seed);
        wait(7.05);
        bool shownThroughout = true;
        // Covers the walk from 7.05 to 12.95 s, a little inside the times at which he stands up
        // and sits down, so that the fades at both ends do not count.
        while (now() < 12.95) {
            // Checked on each frame and kept once false, so even a brief dip in the shadow fails
            // the seed.
            shownThroughout = shownThroughout && l->boy->dropShadow->opacity() == 255;
            frames(1);
        }
        EXPECT_TRUE(shownThroughout);
        ASSERT_GT(waitUntil([&] { return l->dialogueStep == 1; }), 0);
        EXPECT_EQ(l->boy->dropShadow->opacity(), 0);
    }
}

TEST_F(InRestaurantTest, BeforeTheFirstLineSophiaSmilesOrThinksAtHerOwnRhythmAfterwardsOnlyTheScriptMovesHer)
{
    InRestaurant* l = startLevel(3);
    std::vector<double> faces;
    // Starts as true so that a face already showing at the first sample is recorded as beginning
    // at about 0.
    bool wasNeutral = true;
    while (l->dialogueStep == 0) {
        // Records the moment a face begins, not its length. With a period of 4 s the list would
        // read about 0, 4, 8 and 12.
        if (wasNeutral && !neutral(l->girl3)) faces.push_back(now());
        wasNeutral = neutral(l->girl3);
        frames(1);
    }
    // Three starts give two intervals, the least that can show a steady rhythm. Even the slowest
    // period of 5 s gives three before 14 s: 0, 5 and 10.
    ASSERT_GE(faces.size(), 3u);
    EXPECT_LT(faces[0], 0.05);
    const double period = faces[1] - faces[0];
    EXPECT_GE(period, 3.0 - 1.0 / 60);
    EXPECT_LE(period, 5.0 + 1.0 / 60);
    // Later gaps must equal the first one, so the random period is drawn once and not again for
    // each face.
    for (std::size_t i = 2; i < faces.size(); ++i) EXPECT_NEAR(faces[i] - faces[i - 1], period, 1.5 / 60);
    // Row 0 is Jacob's and asks nothing of her: she stays neutral once her last face is over.
    wait(2.1);
    const double quiet = now();
    // Eight seconds is longer than the longest period of 5 s, so a loop that was still running
    // would show a face in this time.
    while (now() < quiet + 8) {
        ASSERT_TRUE(neutral(l->girl3)) << now();
        frames(1);
    }
}

TEST_F(InRestaurantTest, TheTapAfterRowFourteenFadesToBlackAndBackAndRowSixteenFollowsByItself)
{
    InRestaurant* l = startLevel();
    ASSERT_TRUE(playUntilRow(14));
    ASSERT_GT(waitUntil([&] { return nextButtonReady(); }), 0);
    tapNode(l->nextButton);
    const double tapped = now() - 1.0 / 60;  // the touch began a frame ago
    ASSERT_GT(waitUntil([&] { return blackLayer() != nullptr; }, 1), 0);
    EXPECT_NEAR(now() - tapped, 0.5, 1.5 / 60);
    engine::LayerColor* black = blackLayer();
    EXPECT_EQ(black->localZOrder(), 333);
    EXPECT_EQ(black->scaleX(), 5.0f);
    EXPECT_EQ(black->color(), (engine::Color3B{0, 0, 0}));
    // Caught just after it was added, when it has hardly begun to darken.
    EXPECT_LT(black->opacity(), 10);
    EXPECT_EQ(l->actionStep, 1);
    EXPECT_EQ(l->textPopup->scaleX(), 0.0f);
    // At its darkest the black covers the whole canvas, top bar included.
    wait(1.0);
    EXPECT_GT(black->opacity(), 245);
    const engine::Rect covered = black->boundingBox();
    EXPECT_TRUE(covered.containsPoint({0, 0}) && covered.containsPoint({1024, 768}));
    EXPECT_GT(black->localZOrder(), l->menuButton->localZOrder());
    // Step 17 means row 16 has started. The 2.5 s are 0.5 for the tap, 1.0 to darken and 1.0 to
    // clear.
    const double next = waitUntil([&] { return l->dialogueStep == 17; }, 2);
    EXPECT_NEAR(next - tapped, 2.5, 1.5 / 60);
    // Asked through the tag again instead of through the pointer above, since the level has
    // removed that layer by now.
    EXPECT_EQ(blackLayer(), nullptr);
    EXPECT_EQ(l->textPopup->position(), engine::Vec2(363, 552));
    EXPECT_NEAR(waitForEffect("L9_Sophia_we have to go now it is to late.mp3") - tapped, 3.0, 1.5 / 60);
    // The row starts by itself and must not count as a second staged action.
    EXPECT_EQ(l->actionStep, 1);
}

TEST_F(InRestaurantTest, EndingOpensLevelTenAndTheNextLevelButtonLeadsThere)
{
    InRestaurant* l = startLevel();
    ASSERT_TRUE(playToEnding());
    // Compares the whole list, so an extra write or a changed order fails as well as a wrong
    // value.
    EXPECT_EQ(writes, (std::vector<std::string>{"whichLevel 10", "whichLastLevel 9"}));
    EXPECT_EQ(game::whichLevel, 10);
    EXPECT_EQ(host_->count("requestNewInterstitial"), 1);
    EXPECT_EQ(audio_->count("Sparkle104.mp3"), 1);
    wait(0.6);
    tapNode(l->backButton);
    EXPECT_EQ(host_->count("ShowFullScreenAd"), 1);
    EXPECT_GT(waitUntil([&] { return sceneName() == "OutReataurant"; }, 2), 0);
}

TEST_F(InRestaurantTest, IsEnteredFromItsCardAndFromLevelEightsNextLevelButton)
{
    chooseOnLevelScreen(9);
    EXPECT_EQ(game::whichLevel, 9);
    EXPECT_EQ(host_->count("ShowFullScreenAd"), 1);
    EXPECT_GT(waitUntil([&] { return sceneName() == "InRestaurant"; }, 2), 0);

    // The second route needs level 8; where that cannot be left by its button the test is skipped,
    // after the card route has been checked.
    if (!leaveByNextLevelButtonOf(8)) GTEST_SKIP() << "level 8 is not built yet";
    EXPECT_EQ(host_->count("ShowFullScreenAd"), 1);
    EXPECT_GT(waitUntil([&] { return sceneName() == "InRestaurant"; }, 2), 0);
}

}  // namespace
}  // namespace testing_game
