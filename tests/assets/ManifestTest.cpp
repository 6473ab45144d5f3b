/*
 * Holds the built assets against two other records of them: the file names written in the C++
 * sources and the size tables kept in Markdown. The fixture reads the manifest afresh for each
 * test and stops there if it is empty, so the checks that follow never pass against nothing. Names
 * come from literalNames, are sorted by loadedNames into whole names, tails and formats, and are
 * then looked up in the manifest. The size check runs both ways, from table to manifest and back.
 * Mismatches are gathered into one message, so a single run shows the whole list.
 */
#include "assets/Manifest.h"
#include "assets/SourceNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace assets_test {
namespace {

// Files the game writes rather than loads.
const std::set<std::string> kWrittenFiles = {"saveImage.png", "imageNameToSave.png", "frame-%06ld.png"};

class ManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp keeps the test body from running, so the tests below may rely
        // on a filled manifest.
        manifest = readManifest(assetDir());
        ASSERT_FALSE(manifest.empty()) << "no MANIFEST.tsv in " << assetDir() << " (build the `assets` target)";
    }

    std::map<std::string, ManifestEntry> manifest;
};

// Each literal ends up in one of three groups, since each needs a different check: exact lookup,
// match by ending, or a complaint that its range is unknown.
struct LoadedNames {
    std::map<std::string, std::string> names;      // name -> the first place that loads it
    std::map<std::string, std::string> fragments;  // tail of a composed name -> where
    std::vector<std::string> unknownFormats;
};

LoadedNames loadedNames() {
    LoadedNames loaded;
    // The binding gives references into loaded, in the order the members are declared; reordering
    // the struct would silently swap names and fragments, which have the same type.
    auto& [names, fragments, unknownFormats] = loaded;
    for (const SourceName& found : literalNames(sourceDir(), {"game", "engine"})) {
        // front() needs a non-empty name, which holds because a collected literal has at least its
        // extension. The dot test drops bare extensions such as ".png", which are not file names
        // by themselves.
        if (kWrittenFiles.count(found.name) || found.name.front() == '.') continue;
        if (found.fragment) {
            // emplace keeps the first entry, so a name used in several places is reported with the
            // first one in file order. Tails are taken out before the format test, so a tail is
            // never expanded.
            fragments.emplace(found.name, found.where);
            continue;
        }
        if (!isFormat(found.name)) {
            names.emplace(found.name, found.where);
            continue;
        }
        const std::vector<std::string> expanded = expandFormat(found.name);
        // An empty expansion is kept as a complaint; otherwise a new format would go unchecked
        // without notice.
        if (expanded.empty()) unknownFormats.push_back(found.name + " (" + found.where + ")");
        // "setting_Sound_%d.png" becomes setting_Sound_0.png and setting_Sound_1.png, each naming
        // the format it came from so the source line can be found.
        for (const std::string& name : expanded) names.emplace(name, found.where + " as " + found.name);
    }
    return loaded;
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The length test comes first because the subtraction is unsigned and would wrap for a tail
    // longer than s.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(ManifestTest, EveryNameTheCodeLoadsIsBuilt) {
    const auto [names, fragments, unknownFormats] = loadedNames();
    ASSERT_FALSE(names.empty()) << "no file names found under " << sourceDir();
    std::ostringstream missing;
    int count = 0;
    for (const auto& [name, where] : names) {
        if (manifest.count(name)) continue;
        missing << "  \"" << name << "\"  (" << where << ")\n";
        ++count;
    }
    EXPECT_EQ(count, 0) << count << " of " << names.size() << " names the code loads are not built:\n"
                        << missing.str();
    // A composed name cannot be checked whole; at least its family must exist.
    std::ostringstream orphans;
    for (const auto& [tail, where] : fragments) {
        // The tail "_Dress.png" is satisfied by a single built file with that ending; the other
        // members of its family may still be absent.
        const bool built = std::any_of(manifest.begin(), manifest.end(),
                                       [&](const auto& entry) { return endsWith(entry.first, tail); });
        if (!built) orphans << "  \"" << tail << "\"  (" << where << ")\n";
    }
    EXPECT_TRUE(orphans.str().empty()) << "no built file ends in these composed name tails:\n" << orphans.str();
    std::ostringstream formats;
    for (const std::string& f : unknownFormats) formats << "  " << f << "\n";
    EXPECT_TRUE(unknownFormats.empty()) << "formats without a known range (add them to SourceNames.cpp):\n"
                                        << formats.str();
}

TEST(SourceNamesTest, FamiliesExpandOverTheirRanges) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"Level_%d.png", {"Level_1.png", "Level_2.png", "Level_3.png", "Level_4.png", "Level_5.png",
                          "Level_6.png", "Level_7.png", "Level_8.png", "Level_9.png", "Level_10.png"}},
        {"setting_Sound_%d.png", {"setting_Sound_0.png", "setting_Sound_1.png"}},
        {"Velmora %u.mp3", {"Velmora 1.mp3", "Velmora 2.mp3", "Velmora 3.mp3"}},
        {"Boy_%d_Leg_R_1.png", {"Boy_1_Leg_R_1.png", "Boy_2_Leg_R_1.png"}},
        {"Unknown_%d.png", {}},
    };
    for (const auto& [format, names] : cases) EXPECT_EQ(expandFormat(format), names) << format;
    EXPECT_TRUE(isFormat("frame-%06ld.png"));
    EXPECT_FALSE(isFormat("L1_Bg_1.png"));
}

// The size tables: "| name | W x H | ..." rows, the name possibly in backticks.
const std::vector<std::string> kSizeTables = {"assets/SIZES.md", "assets/art/characters/SIZES.md"};

std::string trimmed(const std::string& s, const char* junk = " \t`") {
    // Strips the junk characters from both ends and leaves inner ones alone: " `Box.png` " gives
    // "Box.png". Once one other character is found, the search from the back must succeed too, so
    // the length is at least 1.
    const std::size_t from = s.find_first_not_of(junk);
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(junk) - from + 1);
}

// "W x H" or "W × H": exactly two numbers.
bool parseSize(const std::string& field, std::pair<int, int>& size) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < field.size();) {
        // The cast matters because isdigit is undefined for negative values, and the bytes of "×"
        // in UTF-8 are negative where char is signed.
        if (!std::isdigit(static_cast<unsigned char>(field[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < field.size() && std::isdigit(static_cast<unsigned char>(field[end]))) ++end;
        numbers.push_back(std::stoi(field.substr(i, end - i)));
        i = end;
    }
    // Text around the numbers is ignored, so "20 x 10 px" gives 20 and 10, but "1.5 x 2" holds
    // three runs of digits and is refused. size is untouched on failure.
    if (numbers.size() != 2) return false;
    size = {numbers[0], numbers[1]};
    return true;
}

std::map<std::string, std::pair<int, int>> recordedSizes() {
    std::map<std::string, std::pair<int, int>> sizes;
    for (const std::string& table : kSizeTables) {
        std::ifstream in(sourceDir() + "/" + table);
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string> cells;
            std::istringstream row(line);
            for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
            // A table row starts with '|', so its first cell is blank, the name is cell 1 and the
            // size cell 2. Heading and divider rows get past this line and are dropped by the .png
            // test below.
            if (cells.size() < 3 || !trimmed(cells[0]).empty()) continue;
            const std::string name = trimmed(cells[1]);
            std::pair<int, int> size;
            // Assignment rather than emplace: when both tables list a name, the later table
            // decides.
            if (endsWith(name, ".png") && parseSize(cells[2], size)) sizes[name] = size;
        }
    }
    return sizes;
}

TEST_F(ManifestTest, ImagesHaveTheirRecordedSizes) {
    const auto sizes = recordedSizes();
    ASSERT_FALSE(sizes.empty()) << "no sizes recorded in the size tables";
    std::ostringstream wrong;
    for (const auto& [name, size] : sizes) {
        const auto it = manifest.find(name);
        if (it == manifest.end())
            wrong << "  " << name << ": recorded but not built\n";
        else if (it->second.width != size.first || it->second.height != size.second)
            wrong << "  " << name << ": built " << it->second.width << "x" << it->second.height << ", recorded "
                  << size.first << "x" << size.second << "\n";
    }
    EXPECT_TRUE(wrong.str().empty()) << wrong.str();
    std::ostringstream unrecorded;
    // The reverse direction: a newly built image must also get a row in a table. Sounds and other
    // files have width 0 and are passed over.
    for (const auto& [name, entry] : manifest)
        if (entry.width > 0 && !sizes.count(name)) unrecorded << "  " << name << "\n";
    EXPECT_TRUE(unrecorded.str().empty()) << "built images missing from the size tables:\n" << unrecorded.str();
}

TEST_F(ManifestTest, EverythingFitsTheDownloadBudget) {
    long total = 0;
    for (const auto& [name, entry] : manifest) total += entry.bytes;
    // The limit is 40 * 1024 * 1024 = 41,943,040 bytes, and a total of exactly that much already
    // fails.
    EXPECT_LT(total, 40L * 1024 * 1024) << "all assets together take " << total << " bytes";
}

}  // namespace
}  // namespace assets_test
