/*
 * Drives a RecordingAudio with sound requests and compares what it reports, what it remembers and
 * what it logs. Each test makes a Trace first and builds the audio on it, since the audio writes
 * its events there. Where the events matter, the Trace gets a lambda that appends each line to a
 * local vector; otherwise it has no sink and only the getters are checked.
 */
#include "engine/headless/RecordingAudio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::headless::RecordingAudio;
using engine::headless::Trace;

TEST(RecordingAudio, ReportsEveryRequestAndHandsOutRisingIds)
{
    // The sink holds this vector by reference, so it is declared before the Trace and outlives it.
    std::vector<std::string> lines;
    Trace trace([&](const std::string& line) { lines.push_back(line); });
    RecordingAudio audio(trace);
    audio.playMusic("music10.mp3", true);
    const unsigned first = audio.playEffect("tap.mp3", false, 1, 0, 1);
    const unsigned second = audio.playEffect("tap.mp3", true, 1, 0, 1);
    audio.stopEffect(first);
    audio.stopAllEffects();
    audio.setMusicVolume(0.5f);
    audio.setEffectsVolume(0.25f);
    EXPECT_LT(first, second);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.25f);
    EXPECT_EQ(audio.music(), "music10.mp3");
    // No clock is set, so the time stays 0.000. Looping is reported for music but not for effects:
    // the two tap lines differ only in their id. A volume line carries both volumes, so the first
    // one still shows effects at 1.0.
    const std::vector<std::string> expected = {
        R"({"t":0.000,"ev":"music","file":"music10.mp3","loop":true})",
        R"({"t":0.000,"ev":"sound","file":"tap.mp3","id":1})",
        R"({"t":0.000,"ev":"sound","file":"tap.mp3","id":2})",
        R"({"t":0.000,"ev":"stopSound","id":1})",
        R"({"t":0.000,"ev":"stopAllSounds"})",
        R"({"t":0.000,"ev":"volume","music":0.5,"effects":1.0})",
        R"({"t":0.000,"ev":"volume","music":0.5,"effects":0.25})",
    };
    EXPECT_EQ(lines, expected);
}

TEST(RecordingAudio, StartsAtFullVolumeAndTracksPause)
{
    Trace trace;
    RecordingAudio audio(trace);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
    audio.pauseAll();
    EXPECT_TRUE(audio.isPaused());
    audio.resumeAll();
    EXPECT_FALSE(audio.isPaused());
}

TEST(RecordingAudio, SaysOnceForEachMissingFileAndStillReportsIt)
{
    struct Lines : engine::Log {
        std::vector<std::string> errors;
        void write(engine::LogLevel, const std::string& text) override { errors.push_back(text); }
    } log;
    const std::string root = ::testing::TempDir() + "recording-audio";
    std::filesystem::create_directories(root);
    // One byte that is no real sound is enough for tap.mp3 to count as found.
    std::ofstream(root + "/tap.mp3") << "x";
    std::vector<std::string> lines;
    Trace trace([&](const std::string& line) { lines.push_back(line); });
    RecordingAudio audio(trace);
    audio.checkFilesIn(root, log);
    audio.playMusic("gone.mp3", true);
    audio.playEffect("tap.mp3", false, 1, 0, 1);
    audio.playEffect("gone.mp3", false, 1, 0, 1);
    audio.playMusic("gone.mp3", true);
    // gone.mp3 is asked for three times, twice as music and once as an effect, and the single
    // error covers both kinds.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "cannot find sound gone.mp3 (" + root + "/gone.mp3); playing nothing");
    EXPECT_EQ(lines.size(), 4u);
}
