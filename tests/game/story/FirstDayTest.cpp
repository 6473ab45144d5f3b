/*
 * Checks level 1 from its stage layout through the timed entrances to the quarrel and the ending.
 * The tests hold the running level itself and read its members directly, with waits that return
 * the time reached. Expected times are sums of the waits and walks before them. For the quarrel,
 * one test checks the script's table and another plays it to see the faces change at the right
 * moments.
 */
#include "game/story/FirstDay.h"

#include "game/story/StoryFixture.h"

namespace testing_game {
namespace {

class FirstDayTest : public StoryFixture {};

TEST_F(FirstDayTest, StageIsBuiltInItsOrderWithTheDoorAsTheLock)
{
    game::FirstDay* l = startFirstDay();
    const auto& kids = l->children();
    ASSERT_GE(kids.size(), 3u);
    // The cast gives null for anything that isn't a sprite, so both are asserted before they are
    // used.
    auto* background = dynamic_cast<engine::Sprite*>(kids[0].get());
    auto* front = dynamic_cast<engine::Sprite*>(kids[1].get());
    ASSERT_TRUE(background && front);
    EXPECT_EQ(background->image(), "L1_Bg_1.png");
    EXPECT_EQ(background->position(), engine::Vec2(512, 384));
    EXPECT_EQ(front->image(), "L1_Bg_2.png");
    // The figures end at z-order 3, which brings them in front of this layer once they have come
    // in.
    EXPECT_EQ(front->localZOrder(), 2);
    EXPECT_EQ(l->lockSprite, l->door);
    EXPECT_EQ(l->door->image(), "L1_Door_0.png");
    EXPECT_EQ(l->door->position(), engine::Vec2(833, 457));
    EXPECT_EQ(l->boy->position(), engine::Vec2(804, 333));
    EXPECT_EQ(l->girl1->position(), engine::Vec2(0, 332));
    EXPECT_EQ(l->girl2->position(), engine::Vec2(62, 349));
    EXPECT_EQ(l->textPopup->position(), engine::Vec2(100000, 100000));
    EXPECT_EQ(l->textPopup->anchorPoint(), engine::Vec2(0.82f, 0.05f));
    EXPECT_EQ(l->nextButton->position(), engine::Vec2(91, 274.2f));
}

TEST_F(FirstDayTest, FirstLineStartsAtAboutSevenPointNineTwoSecondsAtIsabellasPlace)
{
    game::FirstDay* l = startFirstDay();
    // 5.0 is the girls' wait of four seconds plus the one second after Olivia stops, and 0.01 s a
    // unit is their pace of a hundred units a second: 5.0 + 2.919 = 7.919 s.
    const double first = waitUntil([&] { return l->dialogueStep == 1; });
    // One second after Olivia has stopped: 5.0 + (164 + 127.9) × 0.01.
    EXPECT_NEAR(first, 7.92, 1.5 / 60);
    EXPECT_EQ(l->textPopup->position(), engine::Vec2(120, 569));
    const double voice = waitForEffect("L1_Isabella_Hey Olivia Look at that guy.mp3");
    EXPECT_NEAR(voice - first, 0.5, 1.5 / 60);
}

TEST_F(FirstDayTest, DoorChangesOneSecondAfterTheBoyHasStopped)
{
    game::FirstDay* l = startFirstDay();
    const double changed = waitUntil([&] { return l->door->image() == "L1_Door_1.png"; });
    // Adds up to 8.258 s: the boy stops at 7.258 and the door follows one second later. The first
    // line has already begun by then, at about 7.92 s, so the door changes during the dialogue.
    EXPECT_NEAR(changed, 1.0 + 3.0 + 3.258 + 1.0, 2.0 / 60);
    EXPECT_EQ(l->lockSprite->numberOfRunningActions(), 0);
}

TEST_F(FirstDayTest, EntrancesEndInFrontOfTheFrontLayerAtTheirFinalScale)
{
    game::FirstDay* l = startFirstDay();
    // Chosen to lie between the last arrival, the boy's at 7.258 s, and the first line at about
    // 7.92 s.
    wait(7.9);
    EXPECT_EQ(l->boy->position(), engine::Vec2(708, 79));
    EXPECT_EQ(l->girl1->position(), engine::Vec2(94, 219));
    EXPECT_EQ(l->girl2->position(), engine::Vec2(204, 223));
    for (const game::Puppet* p : {static_cast<game::Puppet*>(l->boy), static_cast<game::Puppet*>(l->girl1),
                                  static_cast<game::Puppet*>(l->girl2)})
        EXPECT_EQ(p->localZOrder(), 3);
}

TEST_F(FirstDayTest, GirlsWaitFourSecondsThenWalkAtAHundredUnitsASecond)
{
    game::FirstDay* l = startFirstDay();
    wait(4.0);
    EXPECT_EQ(l->girl1->position(), engine::Vec2(0, 332));
    wait(1.0);
    // One second of walking adds 100 units: from 0 to 100 and from 62 to 162. The tolerance of 2
    // is a little more than the 1.67 units walked in a frame.
    EXPECT_NEAR(l->girl1->position().x, 100, 2);
    EXPECT_NEAR(l->girl2->position().x, 162, 2);
    // The boy turned after his 3 s along the back.
    EXPECT_EQ(l->boy->localZOrder(), 3);
}

TEST_F(FirstDayTest, RowsSevenToFifteenQuarrel)
{
    game::FirstDay* l = startFirstDay();
    // Only the table is read here; nothing is played.
    const auto rows = l->setup().script;
    for (int i = 7; i <= 15; ++i) {
        const game::ScriptRow& row = rows[std::size_t(i)];
        const game::Who listener = row.speaker == game::Who::Isabella ? game::Who::Olivia : game::Who::Isabella;
        EXPECT_EQ(row.atStart[0].who, listener) << i;
        EXPECT_EQ(row.atStart[0].face, game::Face::Angry) << i;
        EXPECT_EQ(row.atStart[0].seconds, 20.0f) << i;
        EXPECT_EQ(row.afterLine[0].who, row.speaker) << i;
        EXPECT_EQ(row.afterLine[0].face, game::Face::Angry) << i;
        EXPECT_EQ(row.afterLine[0].seconds, 30.0f) << i;
        // The speaker's change is delayed by exactly the time her line takes, so she turns angry
        // when it is fully typed and not while she talks.
        EXPECT_EQ(row.afterDelay, row.duration) << i;
    }
}

bool looksAngry(const game::Puppet* girl)
{
    const std::string& face = girl->expressionOverlay(1)->image();
    // The length is checked first: with a shorter name size() - 9 would wrap around to a huge
    // position and compare would throw.
    return face.size() >= 9 && face.compare(face.size() - 9, 9, "Anger.png") == 0;
}

TEST_F(FirstDayTest, InTheQuarrelTheListenerFlaresUpAtOnceAndTheSpeakerWhenHerLineIsTyped)
{
    game::FirstDay* l = startFirstDay();
    const auto rows = l->setup().script;
    for (int i = 0; i < 15; ++i) {
        // Tapping at row i brings row i + 1, so the loop reaches rows 1 to 15. The rows before 7
        // are only tapped through, as the quarrel starts there.
        ASSERT_TRUE(tapNextWhenReady()) << i;
        const game::ScriptRow& row = rows[std::size_t(i + 1)];
        if (i + 1 < 7) continue;
        // The girls are of different classes, so one side is cast to the common base to give the
        // conditional a single type.
        const game::Puppet* speaker = row.speaker == game::Who::Isabella ? static_cast<game::Puppet*>(l->girl1) : l->girl2;
        const game::Puppet* listener = speaker == l->girl1 ? static_cast<game::Puppet*>(l->girl2) : l->girl1;
        // The voice starts together with the typing, so its start is the moment at which the
        // listener must already look angry and the speaker not yet.
        const double typing = waitForEffect(row.voice);
        ASSERT_GT(typing, 0) << i + 1;
        EXPECT_TRUE(looksAngry(listener)) << i + 1;
        EXPECT_FALSE(looksAngry(speaker)) << i + 1;  // talking
        // Three frames past the end of the line, enough for the delayed change of face to have
        // happened.
        wait(row.duration + 0.05);
        EXPECT_TRUE(looksAngry(speaker)) << i + 1;
    }
}

TEST_F(FirstDayTest, EndingKeepsTheGirlsSulkingAndTheBubbleShut)
{
    game::FirstDay* l = startFirstDay();
    ASSERT_TRUE(playToEnding());
    // Two endless loops on the closed bubble, one per girl.
    EXPECT_GE(l->textPopup->numberOfRunningActions(), 2);
    // Loops that ran out would be gone after this long wait. The bubble must stay shut and the
    // dialogue step at 17 while they go on.
    wait(20);
    EXPECT_GE(l->textPopup->numberOfRunningActions(), 2);
    EXPECT_EQ(l->textPopup->scaleX(), 0.0f);
    EXPECT_EQ(l->dialogueStep, 17);
}

TEST_F(FirstDayTest, ReplayAfterLaterLevelsStillWritesTwoAndOne)
{
    makeRuntime();
    // Seeded before the scene exists, with progress beyond this level. The ending writes fixed
    // values instead of keeping the higher ones, so 6 and 6 become 2 and 1.
    store().setInt("whichLevel", 6);
    store().setInt("whichLastLevel", 6);
    runScene(game::FirstDay::createScene(ctx()));
    ASSERT_TRUE(playToEnding());
    EXPECT_EQ(store().getInt("whichLevel"), 2);
    EXPECT_EQ(store().getInt("whichLastLevel"), 1);
}

}  // namespace
}  // namespace testing_game
