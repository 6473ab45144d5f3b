// The back key at the moments a level is about to do something by itself: a row it starts
// without a tap (after a walk, a seating, a ride, a fade to black), a second voice file, the
// ending after the ride. Whatever was coming, nothing of the level may follow the back key:
// no sound, no store write or flush, no interstitial request of its ending.
//
// Each level is first played through once, tapping the next button as soon as it is up; the
// sounds that start with no tap in the second before them are the level's own. Then, for
// each of them, the same play is replayed up to a moment before it and the back key pressed.
// Runs are seeded and on the virtual clock, so a replay is the same run up to that moment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Store.h"
#include "game/story/StoryRun.h"
#include "game/story/StoryScene.h"

namespace testing_game {
namespace {

// A tap leads to its row's voice within this (the next button shrinks for 0.5 s, then the
// bubble grows for 0.5 s); a sound later than this after the last tap is the level's own.
constexpr double kTapToVoice = 1.05;
// The back key is taken from 2.0 s into a level.
constexpr double kKeysFrom = 2.1;
// Longer than the fade to the level screen and any step a level holds in store.
constexpr double kAfterBack = 6.0;

class BackKeyTest : public StoryRun {
protected:
    struct Play {
        double start = 0;           // the level's scene event
        std::vector<double> taps;   // game times of the taps on the next button
    };

    // A fresh launch straight into the level, with its progress as a player who reached it
    // has it, so that the level screen the back key leads to has nothing to unlock or write.
    void enter(int level)
    {
        launch();
        runner_->runtime().store().setInt("whichLevel", level);
        runner_->runtime().store().setInt("whichLastLevel", level);
        goToLevel(level);
    }

    // Plays the level from its start, a frame at a time, tapping the next button as soon as
    // it is up, until `until` seconds into the level or the ending has pulsed for a while.
    Play play(int number, double until)
    {
        Play p;
        enter(number);
        p.start = sceneStart(game::levelClassName(number));
        double endedAt = -1;
        while (now() - p.start < until) {
            game::StoryScene* l = runningLevel<game::StoryScene>();
            if (!l) break;
            if (l->backButton->numberOfRunningActions() > 0) {
                if (endedAt < 0) endedAt = now();
                if (now() - endedAt > 3) break;
            }
            const bool up = std::abs(l->nextButton->scaleX()) == 1.0f && l->nextButton->numberOfRunningActions() == 0 &&
                            (!l->lockSprite || l->lockSprite->numberOfRunningActions() == 0) &&
                            l->menuButton->opacity() == 255;
            if (up) {
                const engine::Size s = l->nextButton->contentSize();
                p.taps.push_back(now());
                tap(l->nextButton->convertToWorldSpace({s.width / 2, s.height / 2}));
            } else {
                frames(1);
            }
        }
        return p;
    }

    // The sounds of a whole play that no tap started, as times into the level.
    static std::vector<Sound> ownSounds(const Play& p, const std::vector<Sound>& sounds)
    {
        std::vector<Sound> out;
        for (const Sound& s : sounds) {
            if (s.t - p.start < kKeysFrom + 0.3) continue;
            bool tapped = false;
            for (double t : p.taps) tapped = tapped || (t <= s.t && s.t - t <= kTapToVoice);
            if (!tapped) out.push_back({s.t - p.start, s.file});
        }
        return out;
    }

    // Replays up to `at` seconds into the level, presses the back key and waits: what the
    // trace holds from the key on, as lines that should not be there.
    std::vector<std::string> afterBackKeyAt(int number, double at)
    {
        play(number, at);
        const double pressed = now();
        const int requests = hostCallsSince("requestNewInterstitial", 0);
        backKey();
        wait(kAfterBack);
        std::vector<std::string> late;
        bool stopped = false;
        for (const Json& e : events_) {
            if (e["t"].get<double>() < pressed - 1e-9) continue;
            const std::string ev = e["ev"];
            if (ev == "stopAllSounds") stopped = true;
            if (ev == "sound") late.push_back("sound " + e["file"].get<std::string>());
            if (ev == "store") late.push_back("store " + e["key"].get<std::string>() + " " + e["value"].dump());
            if (ev == "flush") late.push_back("flush");
        }
        if (!stopped) late.push_back("no stop of all sounds");
        // The level screen asks for one interstitial when it is made; the ending would ask again.
        if (hostCallsSince("requestNewInterstitial", 0) != requests + 1)
            late.push_back("an ending's interstitial request");
        if (lastEvent("scene")->at("name") != "LevelScreen") late.push_back("not on the level screen");
        return late;
    }
};

TEST_F(BackKeyTest, BeforeEverythingLevelsEightNineAndTenStartByThemselvesNothingOfTheLevelFollows)
{
    for (const int number : {8, 9, 10}) {
        const Play whole = play(number, 400);
        const std::vector<Sound> own = ownSounds(whole, soundsSince(whole.start));
        ASSERT_FALSE(own.empty()) << "level " << number << " starts nothing by itself";
        for (const Sound& s : own) {
            for (const double before : {0.3, 1.0}) {
                const double at = s.t - before;
                if (at < kKeysFrom) continue;
                EXPECT_EQ(afterBackKeyAt(number, at), std::vector<std::string>{})
                    << "level " << number << ", back key " << before << " s before " << s.file << " at " << s.t;
            }
        }
    }
}

TEST_F(BackKeyTest, AnywhereInTheRideOfLevelEightTheLevelStaysUnfinished)
{
    const Play whole = play(8, 400);
    double ride = -1;
    for (const Sound& s : soundsSince(whole.start))
        if (s.file == "fire truck go.mp3") ride = s.t - whole.start;
    ASSERT_GT(ride, 0);
    // Up to the row after "Here we go", which the ride's end starts at 5.0 s.
    for (const double into : {0.5, 2.0, 3.9, 4.5, 4.9}) {
        EXPECT_EQ(afterBackKeyAt(8, ride + into), std::vector<std::string>{}) << into << " s into the ride";
        EXPECT_EQ(runner_->runtime().store().getInt("whichLevel"), 8) << into << " s into the ride";
        EXPECT_EQ(runner_->runtime().store().getInt("whichLastLevel"), 8) << into << " s into the ride";
    }
}

}  // namespace
}  // namespace testing_game
