#include "assets/Manifest.h"
#include "assets/MixerDecoder.h"
#include "game/shell/VoiceCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

namespace assets_test {
namespace {

constexpr int kRate = MixerDecoder::kRate;

class AudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        mixer = std::make_unique<MixerDecoder>();
        ASSERT_EQ(mixer->error(), "");
    }

    static void TearDownTestSuite() { mixer.reset(); }

    // Interleaved stereo samples, empty when the file does not decode.
    static std::vector<std::int16_t> decode(const std::string& name) {
        return mixer->samples(assetDir() + "/" + name);
    }

    static int peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
        int p = 0;
        for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(int(s[i])));
        return p;
    }

    static inline std::unique_ptr<MixerDecoder> mixer;
};

TEST_F(AudioTest, EveryMp3DecodesAndIsAudible) {
    std::ostringstream bad;
    int checked = 0;
    for (const auto& [name, entry] : readManifest(assetDir())) {
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".mp3") != 0) continue;
        ++checked;
        const auto samples = decode(name);
        if (samples.empty())
            bad << "  " << name << ": does not decode\n";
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

// A voice that outlasts its row talks on after the mouth has stopped and the text is
// done. The build takes time from the pauses and speaks faster to fit every row.
TEST_F(AudioTest, EveryVoiceEndsWithinItsRowsTime) {
    const auto built = readManifest(assetDir());
    std::ostringstream bad;
    int checked = 0;
    for (const game::VoiceLine& line : game::voiceCatalog()) {
        if (line.seconds <= 0 || !built.count(line.file)) continue;
        ++checked;
        const double seconds = mixer->seconds(assetDir() + "/" + line.file);
        if (seconds < 0 || seconds > line.seconds) {
            char text[64];
            std::snprintf(text, sizeof text, "%.3f s for %.3f s", seconds, double(line.seconds));
            bad << "  " << line.file << ": " << text << "\n";
        }
    }
    EXPECT_GT(checked, 0) << "no voice of the script tables in " << assetDir();
    EXPECT_TRUE(bad.str().empty()) << "voices longer than their rows:\n" << bad.str();
}

}  // namespace
}  // namespace assets_test
