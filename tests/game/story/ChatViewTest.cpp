/*
 * Plays level 3, the chat on two phones, on the virtual clock and checks it through the drawn tree
 * and the trace of sounds, stored keys and host calls. Each row of the script types a message
 * letter by letter into the upper labels, then puts the two girls' answers whole into the lower
 * ones, and the next button leads on. The tests take a fresh tree after time has passed, then read
 * labels, positions and scales from it. Times are compared to within about a frame and a half, as
 * things change only on frames.
 */
#include "game/story/ChatView.h"

#include <set>

#include "game/story/StoryRun.h"
#include "game/story/StoryScripts.h"

namespace testing_game {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr const char* kKeyClick = "TapButton15.mp3";
// The places of the two chat labels within a phone, the same in both phones, by which the tests
// find them.
constexpr engine::Vec2 kUpper{151.5f, 496.5f}, kLower{245.5f, 281.5f};

class ChatViewTest : public StoryRun {
protected:
    // The right phone is Isabella's, the left one Olivia's.
    Seen phone(bool right) const
    {
        // Both phones use the same picture, so x tells them apart: 802 is the right one and any
        // other x the left.
        return find([&](const Json& n) { return n["image"] == "L3_Mobile.png" && (n["pos"][0] == 802) == right; });
    }
    std::string chatText(bool right, engine::Vec2 at) const
    {
        const Seen p = phone(right);
        for (const Json& child : p["children"])
            if (child["type"] == "Label" && Seen{&child}.pos() == at) return Seen{&child}.text();
        // A missing label gives this text, so it cannot pass for a label that is there but empty.
        return "<none>";
    }
    // The four chat labels: Isabella's phone upper and lower, Olivia's lower and upper.
    std::vector<std::string> chat() const
    {
        // The expected lists in the tests depend on this order: message right, answer right,
        // answer left, message left.
        return {chatText(true, kUpper), chatText(true, kLower), chatText(false, kLower), chatText(false, kUpper)};
    }
    std::vector<double> clicksSince(double t) const
    {
        std::vector<double> out;
        for (const Sound& s : soundsSince(t))
            if (s.file == kKeyClick) out.push_back(s.t);
        return out;
    }
};

TEST_F(ChatViewTest, PhonesSpringUpAndTheFirstMessageIsTypedFromTwoSecondsOn)
{
    enterLevel(3);
    const double start = sceneStart("ChatView");
    tree();
    // The phones start 1000 below their resting height of 114, hence -886.
    EXPECT_EQ(phone(true).pos(), engine::Vec2(802, -886));
    EXPECT_EQ(phone(false).pos(), engine::Vec2(222, -886));
    EXPECT_EQ(image("setting_PopupNext.png").scaleX(), 0.0f);
    wait(1.55);
    tree();
    EXPECT_NEAR(phone(true).pos().y, 114, 0.5);
    EXPECT_NEAR(phone(false).pos().y, 114, 0.5);
    // "Hi" over 0.5 s: one byte each 0.5 / (2 − 1) s.
    wait(2.0);
    // Two bytes give two clicks, although both phones show the text. The first comes one interval
    // of 0.5 s after typing starts at 2.0 s, not at once.
    const std::vector<double> clicks = clicksSince(start);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_NEAR(clicks[0] - start, 2.5, 1.5 * kFrame);
    EXPECT_NEAR(clicks[1] - start, 3.0, 1.5 * kFrame);
    tree();
    EXPECT_EQ(chatText(true, kUpper), "Hi");
    EXPECT_EQ(chatText(false, kUpper), "Hi");
}

TEST_F(ChatViewTest, EachLetterComesAtItsIntervalWithOneClickIntoBothPhones)
{
    enterLevel(3);
    ASSERT_TRUE(tapNextWhenUp());  // row 0 → row 1, "oho! wasup?": 11 bytes over 2.0 s
    // The row starts when the next button has shrunk, half a second after the tap.
    const double rowStart = soundsSince(now() - 0.1).back().t + 0.5;
    const std::string message = "oho! wasup?";
    while (now() < rowStart) frames(1);
    std::vector<double> grew;
    std::size_t typed = 0;
    // The label is read every frame and must be the same beginning of the message in both phones.
    // A time is noted for each byte gained, so the list has one entry a byte even if two came in
    // one frame. The 3 s limit ends the loop if typing stops, as the last byte is due at 2.2 s.
    while (typed < message.size()) {
        frames(1);
        tree();
        const std::string right = chatText(true, kUpper), left = chatText(false, kUpper);
        ASSERT_EQ(right, left);
        ASSERT_EQ(message.compare(0, right.size(), right), 0) << right;
        for (; typed < right.size(); ++typed) grew.push_back(now());
        ASSERT_LT(now() - rowStart, 3.0);
    }
    const std::vector<double> clicks = clicksSince(rowStart);
    ASSERT_EQ(clicks.size(), message.size());
    for (std::size_t k = 0; k < message.size(); ++k) {
        // The interval is 2.0 / (11 - 1) = 0.2 s, and byte k, counted from 0, comes after k + 1 of
        // them.
        EXPECT_NEAR(clicks[k] - rowStart, 0.2 * double(k + 1), 1.5 * kFrame) << k;
        EXPECT_NEAR(grew[k], clicks[k], 1.5 * kFrame) << k;
    }
}

TEST_F(ChatViewTest, AnswersAppearWholeInTheGirlsOwnPhonesAndTheNextButtonAfterThem)
{
    enterLevel(3);
    const double start = sceneStart("ChatView");
    // Row 0: typing ends at 3.0 s; Isabella's "Hi" at 2.0 + 0.5 + 2.0, Olivia's up to 1.5 s later.
    const auto isabella = waitUntilSeen([&] { return chatText(true, kLower) == "Hi"; });
    ASSERT_TRUE(isabella);
    EXPECT_NEAR(*isabella - start, 4.5, 1.5 * kFrame);
    EXPECT_EQ(chatText(true, kLower), "Hi");
    EXPECT_EQ(chatText(false, kLower), "");
    const auto olivia = waitUntilSeen([&] { return chatText(false, kLower) == "Hi"; });
    ASSERT_TRUE(olivia);
    // The second answer follows the first by a varying 0.5 to 1.5 s, so only the range is checked,
    // with a frame to spare at both ends.
    EXPECT_GE(*olivia - *isabella, 0.5 - kFrame);
    EXPECT_LE(*olivia - *isabella, 1.5 + kFrame);
    const auto growing = waitUntilSeen([&] { return image("setting_PopupNext.png").scaleX() > 0; });
    ASSERT_TRUE(growing);
    // The button's time counts from the end of typing, not from the answers. At 7.5 s it comes
    // after even the latest second answer, at 4.5 + 1.5 = 6.0 s.
    EXPECT_NEAR(*growing - start, 3.0 + 4.5, 1.5 * kFrame);
    EXPECT_EQ(image("setting_PopupNext.png").pos(), engine::Vec2(512, 175));

    // Row 1: Olivia answers first, in her phone on the left.
    ASSERT_TRUE(tapNextWhenUp());
    // By now the button has shrunk and the row is just starting. The first letter is due 0.2 s
    // later, so the labels must still be empty.
    wait(0.5);
    tree();
    EXPECT_EQ(chat(), (std::vector<std::string>{"", "", "", ""})) << "every row starts empty";
    ASSERT_TRUE(waitUntilSeen([&] { return chatText(false, kLower) == "sleeping"; }));
    // The right phone's lower label is still empty while the left one is filled, which shows the
    // order of the answers.
    EXPECT_EQ(chat(), (std::vector<std::string>{"oho! wasup?", "", "sleeping", "oho! wasup?"}));
}

TEST_F(ChatViewTest, TheBackKeySilencesTheKeysStillToBeTyped)
{
    enterLevel(3);
    ASSERT_TRUE(tapNextWhenUp());
    // The row's last letter is due 0.5 + 2.2 = 2.7 s after the tap, so keys are still waiting when
    // the back key is pressed.
    wait(1.0);  // "oho! wasup?" half typed
    const double pressed = now();
    backKey();
    wait(1.5);
    // No sound at all may follow, neither a waiting key nor a click for the back key itself.
    EXPECT_TRUE(soundsSince(pressed).empty());
    EXPECT_EQ(lastEvent("scene")->at("name"), "LevelScreen");
}

TEST_F(ChatViewTest, AWholeEveningIsSilentButForTheKeysAndLeadsOnToLevelFour)
{
    enterLevel(3);
    const double start = sceneStart("ChatView");
    const auto rows = game::chatViewScript();
    std::vector<std::vector<std::string>> seen, expected;
    std::size_t bytes = 0;
    // The expected screens are worked out from the script itself, up to its ending row, in the
    // order chat() uses. Only the messages count towards the clicks, because answers appear whole
    // and without a sound.
    for (const game::ChatRow& row : rows) {
        if (row.ending) break;
        bytes += std::string(row.message).size();
        // A message may go to one phone only, and the other's upper label then stays empty.
        std::vector<std::string> four{row.toPhone1 ? row.message : "", "", "", row.toPhone2 ? row.message : ""};
        for (const game::ChatAnswer& a : {row.first, row.second})
            if (!a.empty()) four[a.who == game::Who::Isabella ? 1 : 2] = a.text;
        expected.push_back(four);
    }
    // Looks every 6 frames, a tenth of a second, and ends when the back button starts to grow. The
    // limit of 400 s on the virtual clock stops a chat that never gets there.
    for (;;) {
        tree();
        const Seen back = image("setting_Back.png");
        if (back && back.scaleX() > 0) break;
        if (nextButtonUp()) {
            seen.push_back(chat());
            tap(image("setting_PopupNext.png").centre());
            // Longer than the half second the button takes to shrink, so the same row is not read
            // and tapped twice.
            wait(0.6);
        }
        frames(6);
        ASSERT_LT(now() - start, 400);
    }
    EXPECT_EQ(seen, expected);

    std::set<std::string> files;
    for (const Sound& s : soundsSince(start)) files.insert(s.file);
    // A set leaves out repeats, so this checks which sounds were played, and the click count below
    // how often the keys were.
    EXPECT_EQ(files, (std::set<std::string>{kKeyClick, "TapButton53.mp3", "Sparkle104.mp3"})) << "no voice at all";
    EXPECT_EQ(clicksSince(start).size(), bytes) << "one click a byte, the ellipses' three bytes too";
    EXPECT_EQ(progressWritesSince(start), (std::vector<std::string>{"whichLevel 4", "whichLastLevel 3"}));
    EXPECT_EQ(hostCallsSince("requestNewInterstitial", start), 1);

    // Time for the ending to play out: the phones drop the 1000 they rose, the lights fade and the
    // labels are cleared.
    wait(3.1);
    tree();
    EXPECT_EQ(phone(true).pos(), engine::Vec2(802, 114 - 1000));
    EXPECT_EQ(phone(false).pos(), engine::Vec2(222, 114 - 1000));
    for (const char* light : {"L3_Boy_Light_1.png", "L3_Boy_Light_2.png", "L3_Girl_1_Light_1.png",
                              "L3_Girl_1_Light_2.png", "L3_Girl_2_Light_1.png", "L3_Girl_2_Light_2.png"}) {
        EXPECT_EQ(image(light).opacity(), 0) << light;
    }
    EXPECT_EQ(chat(), (std::vector<std::string>{"", "", "", ""}));
    // The girls' new faces loop runs beside their head swap, which runs on the puppet too.
    auto* level = runningLevel<game::ChatView>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->girl1->numberOfRunningActions(), 2);
    EXPECT_EQ(level->girl2->numberOfRunningActions(), 2);

    // Ads shown earlier in the level are counted first, so that only the one from this tap is
    // checked.
    const int ads = hostCallsSince("ShowFullScreenAd", start);
    tap(image("setting_Back.png").centre());
    EXPECT_EQ(hostCallsSince("ShowFullScreenAd", start), ads + 1);
    EXPECT_TRUE(waitForScene(game::levelBuilt(4) ? "GiftView" : "LevelScreen"));
}

}  // namespace
}  // namespace testing_game
