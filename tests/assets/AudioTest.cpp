#include "assets/Manifest.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace assets_test {
namespace {

constexpr int kRate = 44100;

// Decodes through the mixer the game plays with, into 16-bit stereo at 44.1 kHz.
class AudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }

    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // Interleaved stereo samples, empty when the file does not decode.
    static std::vector<std::int16_t> decode(const std::string& name) {
        Mix_Chunk* chunk = Mix_LoadWAV((assetDir() + "/" + name).c_str());
        if (!chunk) return {};
        const auto* data = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        std::vector<std::int16_t> samples(data, data + chunk->alen / sizeof(std::int16_t));
        Mix_FreeChunk(chunk);
        return samples;
    }

    static int peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
        int p = 0;
        for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(int(s[i])));
        return p;
    }
};

TEST_F(AudioTest, EveryMp3DecodesAndIsAudible) {
    std::ostringstream bad;
    int checked = 0;
    for (const auto& [name, entry] : readManifest(assetDir())) {
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".mp3") != 0) continue;
        ++checked;
        const auto samples = decode(name);
        if (samples.empty())
            bad << "  " << name << ": does not decode (" << Mix_GetError() << ")\n";
        else if (peak(samples, 0, samples.size()) < 1000)
            bad << "  " << name << ": silent (peak " << peak(samples, 0, samples.size()) << ")\n";
    }
    EXPECT_GT(checked, 0) << "no MP3 in the manifest of " << assetDir();
    EXPECT_TRUE(bad.str().empty()) << bad.str();
}

// The music repeats for ever: its last sample must lead into its first as
// smoothly as any two neighbours inside it, with sound right at the seam.
TEST_F(AudioTest, MusicLoopsWithoutAClick) {
    const auto s = decode("music10.mp3");
    ASSERT_GT(s.size(), std::size_t(2 * kRate)) << "music10.mp3 does not decode";
    int steepest = 0;
    for (std::size_t i = 2; i < s.size(); i += 2) steepest = std::max(steepest, std::abs(s[i] - s[i - 2]));
    const int seam = std::abs(s[0] - s[s.size() - 2]);
    EXPECT_LE(seam, steepest / 2) << "the loop jumps by " << seam << " at its seam";
    const std::size_t tenMs = 2 * kRate / 100;
    EXPECT_GT(peak(s, 0, tenMs), 300) << "the music starts with a gap";
    EXPECT_GT(peak(s, s.size() - tenMs, s.size()), 300) << "the music ends with a gap";
}

}  // namespace
}  // namespace assets_test
