#include "assets/AudioReport.h"
#include "assets/Manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace assets_test {
namespace {

// Every voice at one loudness, the music 6-12 dB under it, the effects not over it;
// no true peak at or above -1 dBFS (LUFS and dBFS as the asset build measured the MP3s).
constexpr double kVoiceLoudness = -18.0;
constexpr double kHighestTruePeak = -1.0;
// The recogniser must get at least nine words in ten of all lines right (normalised:
// short forms, its spellings, digits and homophones made one), and at least half of every
// line of three words or more.
constexpr double kHighestWordErrorRate = 0.10;
constexpr double kHighestLineErrorRate = 0.5;
constexpr double kShortestScoredLine = 3;
// By their timbre alone (mean MFCCs, no pitch) the characters are told apart in nine
// lines of ten; no voice buzzes (periodicity of its 4-7.5 kHz band at the pitch lag; a
// pulse-excited voice reads about 0.45, natural speech about 0.16).
constexpr double kLowestTimbreSeparation = 0.90;
constexpr double kHighestBuzz = 0.25;
// The young man's vocal tract is a man's: his first two formants lie this far under
// every girl's, and his words are understood as well as any girl's.
constexpr double kHighestFormantShare = 0.88;

class AudioReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        report = AudioReport::read(AudioReport::pathFor(assetDir()));
        ASSERT_FALSE(report.rows().empty()) << "no report at " << AudioReport::pathFor(assetDir());
    }

    AudioReport report;
};

TEST_F(AudioReportTest, EverySoundOfTheManifestIsMeasured) {
    std::map<std::string, const AudioReport::Row*> rows;
    for (const auto& row : report.rows()) rows[row.at("name")] = &row;
    std::ostringstream missing;
    for (const auto& [name, entry] : readManifest(assetDir())) {
        const bool sound = entry.kind == "voice" || entry.kind == "music" || entry.kind == "effect";
        if (sound && (!rows.count(name) || rows[name]->at("loudness").empty())) missing << "  " << name << "\n";
    }
    EXPECT_TRUE(missing.str().empty()) << "not in the report:\n" << missing.str();
}

// Each sound is measured against the loudness the build aimed it at, and those aims
// against the levels the game is mixed for (an effect may sit under the others).
TEST_F(AudioReportTest, VoicesMusicAndEffectsMeetTheirLoudness) {
    const struct {
        const char* kind;
        double highestTarget, lowestTarget, tolerance;  // short effects measure less exactly
    } kinds[] = {{"voice", kVoiceLoudness, kVoiceLoudness, 1.5},
                 {"music", kVoiceLoudness - 6, kVoiceLoudness - 12, 1.0},
                 {"effect", kVoiceLoudness, kVoiceLoudness - 12, 3.0}};
    std::ostringstream bad;
    int measured = 0;
    for (const auto& row : report.rows()) {
        const double loudness = AudioReport::number(row, "loudness", NAN);
        const double target = AudioReport::number(row, "target", NAN);
        const double peak = AudioReport::number(row, "peak", NAN);
        if (std::isnan(loudness)) continue;
        ++measured;
        const std::string& name = row.at("name");
        if (!(peak < kHighestTruePeak)) bad << "  " << name << ": true peak " << peak << " dBFS\n";
        for (const auto& k : kinds) {
            if (row.at("kind") != k.kind) continue;
            if (!(target <= k.highestTarget && target >= k.lowestTarget))
                bad << "  " << name << ": aimed at " << target << " LUFS\n";
            if (!(std::abs(loudness - target) <= k.tolerance))
                bad << "  " << name << ": " << loudness << " LUFS for " << target << "\n";
        }
    }
    EXPECT_GT(measured, 0);
    EXPECT_TRUE(bad.str().empty()) << bad.str();
}

// The recogniser check of the build: read from its report, so that this stays quick.
TEST_F(AudioReportTest, VoicesAreUnderstoodByARecogniser) {
    double errors = 0, words = 0;
    std::ostringstream worst;
    for (const auto& row : report.rows()) {
        if (row.at("kind") != "voice") continue;
        const double e = AudioReport::number(row, "errors"), w = AudioReport::number(row, "words");
        ASSERT_FALSE(row.at("heard").empty() && w > 0) << row.at("name") << " was not checked";
        errors += e;
        words += w;
        if (w > 0 && e / w > 0.4) worst << "  " << row.at("text") << " -> " << row.at("heard") << "\n";
        if (w >= kShortestScoredLine) {
            EXPECT_LE(e / w, kHighestLineErrorRate) << row.at("text") << " -> " << row.at("heard");
        }
        EXPECT_GE(AudioReport::number(row, "strict errors", -1), 0) << row.at("name") << " has no strict score";
    }
    ASSERT_GT(words, 0) << "no voice was checked";
    EXPECT_LE(errors / words, kHighestWordErrorRate)
        << errors << " of " << words << " words misheard; the lines heard worst:\n" << worst.str();
}

// Per speaker: the lines, and those the leave-one-out timbre classifier gave back to her.
struct Speaker {
    std::vector<double> f1, f2, buzz;
    int lines = 0, told = 0;
    double errors = 0, words = 0;
};

std::map<std::string, Speaker> speakers(const AudioReport& report) {
    std::map<std::string, Speaker> out;
    for (const auto& row : report.rows()) {
        if (row.at("kind") != "voice") continue;
        Speaker& s = out[row.at("speaker")];
        ++s.lines;
        s.told += row.at("timbre") == row.at("speaker");
        s.f1.push_back(AudioReport::number(row, "f1", NAN));
        s.f2.push_back(AudioReport::number(row, "f2", NAN));
        s.buzz.push_back(AudioReport::number(row, "buzz", NAN));
        s.errors += AudioReport::number(row, "errors", 0);
        s.words += AudioReport::number(row, "words", 0);
    }
    return out;
}

TEST_F(AudioReportTest, TheCharactersAreToldApartByTheirTimbre) {
    int lines = 0, told = 0;
    std::ostringstream each;
    for (const auto& [name, s] : speakers(report)) {
        lines += s.lines;
        told += s.told;
        each << "  " << name << ": " << s.told << " of " << s.lines << "\n";
    }
    ASSERT_GT(lines, 0);
    EXPECT_GE(double(told) / lines, kLowestTimbreSeparation) << each.str();
}

TEST_F(AudioReportTest, NoVoiceBuzzes) {
    for (const auto& [name, s] : speakers(report)) {
        double sum = 0;
        for (double b : s.buzz) sum += b;
        EXPECT_LE(sum / s.buzz.size(), kHighestBuzz) << name;
    }
}

TEST_F(AudioReportTest, TheYoungManHasAMansFormantsAndIsUnderstood) {
    const auto all = speakers(report);
    ASSERT_TRUE(all.count("Jacob"));
    const Speaker& man = all.at("Jacob");
    ASSERT_GT(man.words, 0);
    for (const auto& [name, girl] : all) {
        if (name == "Jacob") continue;
        EXPECT_LE(AudioReport::median(man.f1), kHighestFormantShare * AudioReport::median(girl.f1))
            << "F1 against " << name;
        EXPECT_LE(AudioReport::median(man.f2), kHighestFormantShare * AudioReport::median(girl.f2))
            << "F2 against " << name;
        EXPECT_LE(man.errors / man.words, girl.errors / girl.words) << "word errors against " << name;
    }
}

}  // namespace
}  // namespace assets_test
