/*
 * Checks SdlAudio against SDL_mixer itself: effect ids, music, volumes, pausing, missing files and
 * a missing sound device. The fixture writes a long WAV and asks for SDL's dummy driver, so sounds
 * are still playing when a test looks at them and no hardware is needed. Several tests read the
 * mixer's own state next to the class's answers, which shows that a setting really arrived there.
 */
#include "engine/sdl/SdlAudio.h"

#include <cstdio>
#include <limits>

#include "sdl/SdlTestSupport.h"

using namespace engine;
using namespace sdltest;
using engine::sdl::SdlAudio;

namespace {
// A mono 16-bit 44.1 kHz WAV of a quiet square wave, long enough to still play while a test runs.
void writeWav(const std::string& path, double seconds)
{
    // Two bytes for each sample: 30 seconds give 1,323,000 samples and 2,646,000 bytes.
    const std::uint32_t rate = 44100, samples = std::uint32_t(rate * seconds), bytes = samples * 2;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Writes the value as it lies in memory; WAV wants the low byte first, so this relies on a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of header remain, plus the
    // samples.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    // The sign changes every 50 samples, so one wave takes 100 and the tone is 441 Hz.
    for (std::uint32_t i = 0; i < samples; ++i) u16(std::uint16_t((i / 50) % 2 ? 2000 : -2000));
    std::fclose(f);
}

class SdlAudioTest : public ::testing::Test {
protected:
    SdlAudioTest()
    {
        // The last argument 0 keeps a driver that the environment has already chosen.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        writeWav(dir.file("long.wav"), 30);
    }
    TempDir dir;
    RecordingLog log;
};
}  // namespace

TEST_F(SdlAudioTest, EffectIdsStopOnlyTheirOwnEffect)
{
    SdlAudio audio(dir.path(), log);
    ASSERT_TRUE(audio.hasDevice());
    const unsigned first = audio.playEffect("long.wav");
    EXPECT_TRUE(audio.isPlaying(first));
    audio.stopEffect(first);
    EXPECT_FALSE(audio.isPlaying(first));
    // The freed channel plays the next effect under a new id; the old id no longer reaches it.
    const unsigned second = audio.playEffect("long.wav");
    EXPECT_NE(second, first);
    // A stale id must do nothing, even though its old channel is now busy with the second effect.
    audio.stopEffect(first);
    EXPECT_TRUE(audio.isPlaying(second));
    audio.stopEffect(second);
    // Stopping an effect twice, or an id that was never given out, is harmless and logs nothing.
    audio.stopEffect(second);
    audio.stopEffect(12345);
    EXPECT_FALSE(audio.isPlaying(second));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SdlAudioTest, StopAllEffectsLeavesTheMusicPlaying)
{
    SdlAudio audio(dir.path(), log);
    audio.playMusic("long.wav", true);
    std::vector<unsigned> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(audio.playEffect("long.wav"));
    // Checked only after all forty have started, so an effect cut off to make room for a later one
    // would be caught.
    for (unsigned id : ids) EXPECT_TRUE(audio.isPlaying(id)) << "more effects than channels all play";
    audio.stopAllEffects();
    for (unsigned id : ids) EXPECT_FALSE(audio.isPlaying(id));
    EXPECT_TRUE(Mix_PlayingMusic());
    audio.stopMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlAudioTest, TheSmallestNormalFloatVolumeIsSilence)
{
    SdlAudio audio(dir.path(), log);
    const unsigned id = audio.playEffect("long.wav", false, 1, 0, 1);
    audio.playMusic("long.wav", true);
    // For float, min() is the smallest positive normal value, about 1.2e-38, and not zero. The
    // getters must return it unchanged, while the mixer's whole-number volume comes out as 0.
    const float tiny = std::numeric_limits<float>::min();
    audio.setEffectsVolume(tiny);
    audio.setMusicVolume(tiny);
    EXPECT_EQ(audio.effectsVolume(), tiny);
    EXPECT_EQ(audio.musicVolume(), tiny);
    // A volume of -1 asks the mixer for the current value without changing it. The only effect was
    // started first and sits on channel 0.
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(audio.isPlaying(id)) << "silenced, not stopped";
    audio.setEffectsVolume(1);
    audio.setMusicVolume(0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    // MIX_MAX_VOLUME is 128, so 0.5 gives 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
}

TEST_F(SdlAudioTest, PauseAndResumeHoldMusicAndEffects)
{
    SdlAudio audio(dir.path(), log);
    const unsigned id = audio.playEffect("long.wav");
    audio.playMusic("long.wav", true);
    audio.pauseAll();
    EXPECT_EQ(Mix_Paused(0), 1);
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_TRUE(audio.isPlaying(id)) << "a paused effect keeps its id";
    audio.resumeAll();
    EXPECT_EQ(Mix_Paused(0), 0);
    EXPECT_FALSE(Mix_PausedMusic());
}

TEST_F(SdlAudioTest, AMissingSoundIsOneErrorLineAndTheGameGoesOn)
{
    SdlAudio audio(dir.path(), log);
    const unsigned a = audio.playEffect("nothere.mp3");
    const unsigned b = audio.playEffect("nothere.mp3");
    // A sound that cannot be loaded still gets an id of its own, so callers can store and stop it
    // like any other.
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio.isPlaying(a));
    audio.stopEffect(a);
    audio.playMusic("nomusic.mp3", true);
    audio.playMusic("nomusic.mp3", true);
    // Four failed plays but two lines: each missing file is reported once, at its first use.
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_TRUE(log.mentions("nothere.mp3"));
    EXPECT_TRUE(log.mentions("nomusic.mp3"));
}

TEST_F(SdlAudioTest, WithoutASoundDeviceItWarnsOnceAndPlaysSilently)
{
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because the next setenv may invalidate the pointer that getenv returned.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The driver is chosen when the audio is opened, so the variable has to be changed before
        // this. The block ends the object's life before the variable is put back.
        SdlAudio audio(dir.path(), log);
        EXPECT_FALSE(audio.hasDevice());
        const unsigned a = audio.playEffect("long.wav");
        EXPECT_NE(audio.playEffect("long.wav"), a);
        audio.playMusic("long.wav", true);
        audio.setMusicVolume(0.25f);
        EXPECT_EQ(audio.musicVolume(), 0.25f);
        audio.stopEffect(a);
        audio.pauseAll();
        audio.resumeAll();
    }
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    // Counted after the destructor has run: effects, music, volume and pausing without a device
    // add nothing to the one warning.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}
