// The asset build's formant measure (tools/assets/assetlib/voiceprint.py), run by the
// build's own Python on vowels of known formants, synthesised at the cast's pitches.

#include "assets/AudioReport.h"
#include "assets/BuildPython.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace assets_test {
namespace {

struct Vowel {
    const char* name;
    double f1, f2, f3;
};

// Average formants of American English vowels: men's, and women's.
const Vowel kMen[] = {{"i", 270, 2290, 3010},  {"I", 390, 1990, 2550}, {"E", 530, 1840, 2480}, {"ae", 660, 1720, 2410},
                      {"a", 730, 1090, 2440},  {"O", 570, 840, 2410},  {"U", 440, 1020, 2240}, {"u", 300, 870, 2240},
                      {"V", 640, 1190, 2390}, {"3", 490, 1350, 1690}};
const Vowel kWomen[] = {{"i", 310, 2790, 3310}, {"I", 430, 2480, 3070}, {"E", 610, 2330, 2990}, {"ae", 860, 2050, 2850},
                        {"a", 850, 1220, 2810}, {"O", 590, 920, 2710},  {"U", 470, 1160, 2680}, {"u", 370, 950, 2670},
                        {"V", 760, 1400, 2780}, {"3", 500, 1640, 1960}};

// About the median pitches of the young man and of the three girls.
struct Voice {
    double pitch;
    const Vowel* vowels;
};
const Voice kVoices[] = {{110, kMen}, {175, kWomen}, {220, kWomen}, {260, kWomen}};

// Median relative error over the vowels of one voice.
constexpr double kHighestF1Error = 0.08;
constexpr double kHighestF2Error = 0.04;

// A pulse train at the pitch (1 % jitter), a glottal roll-off and lip radiation, then a
// cascade of resonators; printed back: the measure's F1 and F2.
constexpr const char* kScript = R"(import numpy as np
from assetlib import voiceprint as vp
rate = vp.RATE
def resonator(x, f, bandwidth):
    r, theta = np.exp(-np.pi * bandwidth / rate), 2 * np.pi * f / rate
    a1, a2 = 2 * r * np.cos(theta), -r * r
    y, y1, y2, g = np.zeros_like(x), 0.0, 0.0, 1 - a1 - a2
    for i, v in enumerate(x):
        y1, y2 = g * v + a1 * y1 + a2 * y2, y1
        y[i] = y1
    return y
rng = np.random.default_rng(1)
for row in open(sys.argv[1]):
    f0, *formants = map(float, row.split())
    n = int(0.4 * rate)
    x, t = np.zeros(n), 0.0
    while t < n:
        x[int(t)] = 1.0
        t += rate / (f0 * (1 + 0.01 * rng.standard_normal()))
    x = resonator(resonator(x, 0, 100), 0, 100)
    x = np.append(x[0], np.diff(x))
    for f, bandwidth in zip(formants + [3800, 4600], (60, 90, 120, 150, 200)):
        x = resonator(x, f, bandwidth)
    print(*vp.formants(x / np.abs(x).max() / 2, np.full(n // 80, f0)))
)";

TEST(FormantTest, ReadsKnownVowelsAtTheCastsPitches) {
    std::ostringstream vowels;
    for (const Voice& voice : kVoices)
        for (int i = 0; i < 10; ++i)
            vowels << voice.pitch << " " << voice.vowels[i].f1 << " " << voice.vowels[i].f2 << " "
                   << voice.vowels[i].f3 << "\n";
    const std::string output = BuildPython::run(kScript, {{"vowels.txt", vowels.str()}});
    std::istringstream out(output);
    for (const Voice& voice : kVoices) {
        std::vector<double> f1Errors, f2Errors;
        std::ostringstream read;
        for (int i = 0; i < 10; ++i) {
            const Vowel& vowel = voice.vowels[i];
            double f1 = NAN, f2 = NAN;
            out >> f1 >> f2;
            ASSERT_FALSE(out.fail()) << output;
            f1Errors.push_back(std::abs(f1 / vowel.f1 - 1));
            f2Errors.push_back(std::abs(f2 / vowel.f2 - 1));
            read << "  " << vowel.name << ": " << f1 << "/" << f2 << " for " << vowel.f1 << "/" << vowel.f2 << "\n";
        }
        EXPECT_LE(AudioReport::median(f1Errors), kHighestF1Error) << "F1 at " << voice.pitch << " Hz:\n" << read.str();
        EXPECT_LE(AudioReport::median(f2Errors), kHighestF2Error) << "F2 at " << voice.pitch << " Hz:\n" << read.str();
    }
}

}  // namespace
}  // namespace assets_test
