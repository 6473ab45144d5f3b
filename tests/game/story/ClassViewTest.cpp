/*
 * Checks the classroom scene of level 2: who is on stage, when lines and voices come, and the
 * black cuts between the acts. A cut is a layer found by its tag: it darkens for half a second,
 * the figures change while it is black, it is gone after one second, and the next row follows half
 * a second later. No tap may have any effect while it is there. The first tests look closely at
 * single cuts; the last one plays on from the end of level 1 and compares everything shown and
 * heard with the script.
 */
#include "game/story/ClassView.h"

#include "game/story/StoryRun.h"
#include "game/story/StoryScripts.h"

namespace testing_game {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr const char* kFirstVoice = "L2_Olivia_Hey Isabella Look that guy.mp3";

class ClassViewTest : public StoryRun {
protected:
    // Who is to be seen: the boy, Isabella, Olivia.
    std::string onStage() const
    {
        // One digit each for the boy, Isabella and Olivia, in this order: "101" means the boy and
        // Olivia are there and Isabella isn't.
        std::string who;
        for (const char* type : {"CharacterBoy", "CharacterGirl1", "CharacterGirl2"}) who += ofType(type).visible() ? "1" : "0";
        return who;
    }
    Seen bubble() const { return image("TextPopup.png"); }
    std::string lineShown() const
    {
        // The text of the bubble's first label. An untyped line and a bubble without a label both
        // give "".
        const Seen popup = bubble();
        for (const Json& child : popup["children"])
            if (child["type"] == "Label") return child["text"];
        return "";
    }
    double firstSound(const std::string& file, double since) const
    {
        // The earliest time the file was played, or -1 if it wasn't. The scenes start later than
        // that, so a sound that never came fails the checks instead of passing by chance.
        for (const Sound& s : soundsSince(since))
            if (s.file == file) return s.t;
        return -1;
    }
};

TEST_F(ClassViewTest, OnlyTheBoySitsThereUntilTheFirstCutBringsTheGirlsAndTheFirstLineStandsAtFullSize)
{
    enterLevel(2);
    const double start = sceneStart("ClassView");
    tree();
    EXPECT_EQ(onStage(), "100");
    // While no line is shown the bubble is parked far outside the screen at full scale, so its
    // position and not its size tells whether a row has begun.
    EXPECT_EQ(bubble().pos(), engine::Vec2(100000, 100000));
    EXPECT_EQ(bubble().scaleX(), 1.0f);

    const auto cut = waitUntilSeen([&] { return bool(tagged(game::ClassView::kCutTag)); });
    ASSERT_TRUE(cut);
    EXPECT_NEAR(*cut - start, 2.0, 1.5 * kFrame);
    const auto row = waitUntilSeen([&] { return bubble().pos() == engine::Vec2(638, 461); });
    ASSERT_TRUE(row);
    // The cut starts at 2.0 s and the row follows 1.5 s later, at 3.5 s. Typing and voice wait
    // another half second, so the text is still empty and the voice comes at 4.0 s.
    EXPECT_NEAR(*row - start, 3.5, 1.5 * kFrame);
    EXPECT_EQ(onStage(), "111");
    // Not growing: it is at full size from the start, and the voice still waits half a second.
    EXPECT_EQ(bubble().scaleX(), 1.0f);
    EXPECT_EQ(lineShown(), "");
    wait(0.6);
    EXPECT_NEAR(firstSound(kFirstVoice, start) - start, 4.0, 1.5 * kFrame);
}

TEST_F(ClassViewTest, ACutIsBlackAtHalfASecondGoneAtOneAndTheNextRowComesAtOneAndAHalf)
{
    enterLevel(2);
    const auto cut = waitUntilSeen([&] { return bool(tagged(game::ClassView::kCutTag)); });
    ASSERT_TRUE(cut);
    const Seen black = tagged(game::ClassView::kCutTag);
    EXPECT_EQ(black["type"], "LayerColor");
    EXPECT_EQ(black["z"], 500);
    EXPECT_EQ(black.scaleX(), 5.0f);
    // Going from 0 to 255 in 30 frames adds about 8.5 a frame, so a value under 20 shows that the
    // cut was caught as it began.
    EXPECT_LT(black.opacity(), 20);
    // Frame by frame while it lasts: how dark, and when the girls come in.
    double darkest = *cut, girlsIn = -1;
    int darkestOpacity = 0;
    // Ends on the first snapshot without the layer. Because of the strict comparison, darkest
    // keeps the first moment of the highest opacity, and girlsIn keeps the first moment all three
    // were on stage.
    while (const Seen layer = tagged(game::ClassView::kCutTag)) {
        if (layer.opacity() > darkestOpacity) {
            darkestOpacity = layer.opacity();
            darkest = now();
        }
        if (girlsIn < 0 && onStage() == "111") girlsIn = now();
        frames(1);
        tree();
        ASSERT_LT(now() - *cut, 2.0);
    }
    const double gone = now();
    EXPECT_GE(darkestOpacity, 250);
    EXPECT_NEAR(darkest - *cut, 0.5, 1.5 * kFrame);
    EXPECT_NEAR(girlsIn, darkest, 1.5 * kFrame);
    EXPECT_NEAR(gone - *cut, 1.0, 1.5 * kFrame);
    const auto row = waitUntilSeen([&] { return bubble().pos() != engine::Vec2(100000, 100000); });
    ASSERT_TRUE(row);
    // Counted from the darkest moment at 0.5 s, so the row comes 1.5 s after the cut began.
    EXPECT_NEAR(*row - darkest, 1.0, 1.5 * kFrame);
}

TEST_F(ClassViewTest, DuringACutNoTapAnywhereDoesAnything)
{
    enterLevel(2);
    for (int row = 0; row < 3; ++row) ASSERT_TRUE(tapNextWhenUp()) << row;
    // The fourth tap is made by hand because the button's place has to be noted first, to be
    // tapped again during the cut.
    ASSERT_TRUE(waitUntilSeen([&] { return nextButtonUp(); }));
    const engine::Vec2 next = image("setting_PopupNext.png").centre();
    tap(next);  // row 3 → the cut of row 4
    ASSERT_TRUE(waitUntilSeen([&] { return bool(tagged(game::ClassView::kCutTag)); }, 2));
    const double cutStart = now();
    const engine::Vec2 menu = image("setting_Menu.png").centre();
    // Every button's place and the middle of the screen, again and again, until it is over.
    const engine::Vec2 spots[] = {menu, next, {512, 384}, image("L2_Bg_1.png").centre()};
    // The condition looks at the last snapshot, so without tree() in the loop it would never see
    // the cut end.
    for (int i = 0; tagged(game::ClassView::kCutTag); ++i) {
        tap(spots[i % 4]);
        tree();
    }
    // Shows that the taps went on for the whole cut and that none of them cut it short.
    EXPECT_GT(now() - cutStart, 0.9);
    std::vector<std::string> during;
    for (const Sound& s : soundsSince(cutStart)) during.push_back(s.file);
    EXPECT_EQ(during, std::vector<std::string>{}) << "no tap sound, no line";
    EXPECT_EQ(image("setting_Menu.png").opacity(), 255);
    wait(2);
    EXPECT_EQ(lastEvent("scene")->at("name"), "ClassView");
    const double row5 = firstSound("L2_Olivia_what a boring lecture.mp3", cutStart);
    ASSERT_GT(row5, 0);
    // 1.5 s from the start of the cut to the row, and half a second more until its voice.
    EXPECT_NEAR(row5 - cutStart, 2.0, 2 * kFrame);
    // Afterwards the menu button works again.
    tap(menu);
    EXPECT_TRUE(waitForScene("LevelScreen"));
}

// The play of level 2 as a player goes on to it from level 1's ending.
class ClassViewPlayTest : public ClassViewTest {
protected:
    struct Shown {
        std::string text, onStage;
        double tapped;  // when the tap that led to this row's line came, -1 for row 0
    };
    std::vector<Shown> shown;
    // Still needed after the play: the last tap leads to a cut and the ending, not to a line, so
    // no entry in shown holds its time.
    double lastTap = -1;

    void playLevelTwo()
    {
        double tapped = -1;
        for (;;) {
            tree();
            const Seen back = image("setting_Back.png");
            if (back && back.scaleX() > 0) return;
            if (nextButtonUp()) {
                // Recorded before the tap, when the line is complete. tapped still holds the time
                // of the tap before, the one that brought this line.
                shown.push_back({lineShown(), onStage(), tapped});
                tapped = lastTap = now();
                tap(image("setting_PopupNext.png").centre());
                // Longer than the half second in which the bubble shrinks, so the same line isn't
                // recorded twice.
                wait(0.6);
            }
            frames(6);
            ASSERT_LT(now(), 600);
        }
    }
};

TEST_F(ClassViewPlayTest, FromLevelOnesNextLevelButtonEveryLineInOrderWithItsVoiceAndTheCutsBetweenTheActs)
{
    enterLevel(1);
    ASSERT_TRUE(playToEnding());
    wait(0.6);
    const int adsBefore = hostCallsSince("ShowFullScreenAd", 0);
    tree();
    tap(image("setting_Back.png").centre());
    ASSERT_TRUE(waitForScene("ClassView"));
    EXPECT_EQ(hostCallsSince("ShowFullScreenAd", 0), adsBefore + 1);
    const double start = sceneStart("ClassView");
    playLevelTwo();

    const auto rows = game::classViewScript().rows;
    std::vector<std::string> texts, voices, heard;
    std::vector<int> lineRows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows without a line have nothing to show or say. lineRows keeps the script's numbering:
        // row 4 is a cut, so the fifth line shown, at index 4, is row 5.
        if (rows[i].kind != game::RowKind::Line) continue;
        texts.push_back(rows[i].text);
        voices.push_back(rows[i].voice);
        lineRows.push_back(int(i));
    }
    // The level's voices share this prefix, so tap sounds and sparkles stay out of the comparison.
    for (const Sound& s : soundsSince(start))
        if (s.file.rfind("L2_", 0) == 0) heard.push_back(s.file);
    EXPECT_EQ(heard, voices);
    ASSERT_EQ(shown.size(), texts.size());

    // Act by act: who sits there, and how long after the tap the line's voice comes (the
    // cut before an act takes 1.5 s more than the half second of the shrinking bubble).
    const std::vector<double> voiceTimes = [&] {
        std::vector<double> t;
        for (const Sound& s : soundsSince(start))
            if (s.file.rfind("L2_", 0) == 0) t.push_back(s.t);
        return t;
    }();
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const int row = lineRows[k];
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(shown[k].text, texts[k]);
        // The acts by script row: all three up to row 8, without Isabella in 9 to 15, all three
        // again in 16 to 25, and without Olivia from 26 on.
        const char* expected = row < 9 ? "111" : row < 16 ? "101" : row < 26 ? "111" : "110";
        EXPECT_EQ(shown[k].onStage, expected);
        // No tap led to row 0, so it has no delay to measure. Later lines have a row before them,
        // which the lookup of row - 1 needs.
        if (k == 0) continue;
        const bool afterCut = rows[std::size_t(row - 1)].kind == game::RowKind::Action;
        // Normally 0.5 s of shrinking and 0.5 s before the voice make 1.0 s. After a cut it is 0.5
        // + 1.5 + 0.5 = 2.5 s, and row 20 is an exception at 0.5 s.
        const double expectedDelay = afterCut ? 2.5 : row == 20 ? 0.5 : 1.0;
        EXPECT_NEAR(voiceTimes[k] - shown[k].tapped, expectedDelay, 2 * kFrame);
    }

    // The last cut takes the boy away, and the ending follows at once.
    tree();
    EXPECT_EQ(onStage(), "010");
    // The sparkle marks the ending: half a second of shrinking and 1.5 s of cut after the last
    // tap, with no further pause.
    EXPECT_NEAR(firstSound("Sparkle104.mp3", start) - lastTap, 0.5 + 1.5, 2 * kFrame);
    EXPECT_EQ(progressWritesSince(start), (std::vector<std::string>{"whichLevel 3", "whichLastLevel 2"}));
    EXPECT_EQ(hostCallsSince("requestNewInterstitial", start), 1);
    EXPECT_EQ(game::whichLevel, 3);

    wait(2.5);
    tree();
    tap(image("setting_Back.png").centre());
    EXPECT_TRUE(waitForScene("ChatView"));
}

}  // namespace
}  // namespace testing_game
