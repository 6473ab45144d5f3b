// Audio that opens its device late: what was asked before the opening is what plays after it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LateAudio.h"

namespace engine_test {
namespace {

using engine::LateAudio;

// Writes down every call the late audio passes on.
class RecordingAudio : public engine::SilentAudio {
public:
    // The list is held by reference because the recorder itself is given away in a unique_ptr; the
    // fixture keeps the list and must outlive the recorder.
    explicit RecordingAudio(std::vector<std::string>& calls) : calls_(calls) {}
    void playMusic(const std::string& file, bool loop) override
    {
        calls_.push_back("music " + file + (loop ? " looping" : " once"));
    }
    void stopMusic() override { calls_.push_back("stop music"); }
    void setMusicVolume(float v) override
    {
        // The recorder overrides no volume getter, so the value also goes to the base, which
        // answers for it.
        SilentAudio::setMusicVolume(v);
        // std::to_string writes six decimals, so 0.5 gives "0.500000" and the first three
        // characters leave "0.5".
        calls_.push_back("music volume " + std::to_string(v).substr(0, 3));
    }
    void setEffectsVolume(float v) override
    {
        SilentAudio::setEffectsVolume(v);
        calls_.push_back("effects volume " + std::to_string(v).substr(0, 3));
    }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override
    {
        calls_.push_back("effect " + file);
        return SilentAudio::playEffect(file, loop, pitch, pan, gain);
    }
    void pauseAll() override { calls_.push_back("pause"); }
    void preloadEffect(const std::string& file) override { calls_.push_back("preload " + file); }

private:
    std::vector<std::string>& calls_;
};

struct LateAudioTest : ::testing::Test {
    std::vector<std::string> calls;
    int opened = 0;
    // The opener writes to calls and opened through this, so both are declared before audio and
    // are destroyed after it.
    LateAudio audio{[this] {
        ++opened;
        return std::make_unique<RecordingAudio>(calls);
    }};
};

TEST_F(LateAudioTest, MusicAskedBeforeTheOpeningStartsWhenItOpensWithTheVolumesSet)
{
    audio.playMusic("theme.mp3", true);
    audio.setMusicVolume(0.5f);
    audio.setEffectsVolume(0.0f);
    EXPECT_EQ(opened, 0);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.0f);

    audio.open();
    // The second call must not run the opener again, which would count to two and replay the list
    // below.
    audio.open();
    EXPECT_EQ(opened, 1);
    // The volumes come before the music although the music was asked for first, so no note sounds
    // at the wrong volume.
    EXPECT_EQ(calls, (std::vector<std::string>{"effects volume 0.0", "music volume 0.5", "music theme.mp3 looping"}));
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.5f);
}

TEST_F(LateAudioTest, MusicStoppedBeforeTheOpeningNeverPlays)
{
    audio.playMusic("theme.mp3", false);
    audio.stopMusic();
    audio.stopAllEffects();
    audio.stopEffect(3);
    audio.open();
    // Neither the music nor its stop reaches the device; only the two volumes do, at 1.0 because
    // the test set none.
    EXPECT_EQ(calls, (std::vector<std::string>{"effects volume 1.0", "music volume 1.0"}));
}

TEST_F(LateAudioTest, AnEffectOpensTheDeviceAtOnceAndPlaysAfterTheWaitingMusic)
{
    audio.playMusic("theme.mp3", true);
    const unsigned id = audio.playEffect("tap.wav");
    EXPECT_EQ(opened, 1);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(calls.back(), "effect tap.wav");
    EXPECT_EQ(calls[calls.size() - 2], "music theme.mp3 looping");
}

TEST_F(LateAudioTest, AfterTheOpeningEveryCallGoesStraightThrough)
{
    audio.open();
    // Opening passes on the two volumes, so they are dropped here to leave only what is called
    // afterwards.
    calls.clear();
    audio.playMusic("other.mp3", false);
    audio.pauseAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"music other.mp3 once", "pause"}));
}

TEST_F(LateAudioTest, PreloadsAskedBeforeTheOpeningArePassedOnWhenItOpensWithoutOpeningIt)
{
    audio.preloadEffect("line1.mp3");
    audio.preloadEffect("line2.mp3");
    EXPECT_EQ(opened, 0) << "a preload is no reason to open the device";
    audio.open();
    audio.preloadEffect("line3.mp3");
    EXPECT_EQ(calls, (std::vector<std::string>{"effects volume 1.0", "music volume 1.0", "preload line1.mp3",
                                               "preload line2.mp3", "preload line3.mp3"}));
}

TEST(LateAudio, AnOpenerThatGivesNothingLeavesASilentAudio)
{
    // The opener returns a null pointer. The late audio must still count as open and hand out a
    // nonzero effect id, so callers need no special case.
    LateAudio audio{[] { return std::unique_ptr<engine::Audio>(); }};
    audio.playMusic("theme.mp3", true);
    audio.open();
    EXPECT_TRUE(audio.isOpen());
    EXPECT_NE(audio.playEffect("tap.wav"), 0u);
}

}  // namespace
}  // namespace engine_test
