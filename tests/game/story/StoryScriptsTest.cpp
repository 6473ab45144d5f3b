/*
 * Checks the six level scripts, the chat script and the voice catalog as plain data, without
 * starting the game. The table from shapes() pairs each level script with its expected row, action
 * and voice counts, and voicesOf() reduces a script to the set of files it plays. Both serve
 * twice: first to check the scripts by themselves, then to check that every file they play is in
 * the catalog. The other tests pin single rows, texts and speakers that are easy to disturb when a
 * table is edited.
 */
#include "game/story/StoryScripts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/shell/VoiceCatalog.h"

namespace testing_game {
namespace {

using game::RowKind;
using game::Who;

// What one level script must contain. The row count takes in action and ending rows, actionRows
// holds zero-based indexes in ascending order, and voiceFiles counts distinct files, so a file
// played by two rows counts once.
struct Shape {
    const char* level;
    game::LevelScript script;
    std::size_t rows;
    std::vector<int> actionRows;
    std::size_t voiceFiles;
};

// Adding, removing or moving a script row means changing its numbers here. FirstDay, for example,
// has 17 rows and no actions: 16 lines with a file of their own, then the ending.
std::vector<Shape> shapes()
{
    return {
        {"FirstDay", game::firstDayScript(), 17, {}, 16},
        {"ClassView", game::classViewScript(), 33, {4, 9, 16, 21, 26, 31}, 24},
        {"GiftView", game::giftViewScript(), 16, {3, 9, 14}, 11},
        {"GoTogether", game::goTogetherScript(), 13, {9, 11}, 10},
        {"InRestaurant", game::inRestaurantScript(), 21, {15}, 18},
        {"OutReataurant", game::outReataurantScript(), 10, {}, 10},
    };
}

// Only line rows are read, so a voice set on another kind of row would not be counted. A line must
// have a first voice, because a string is built from it unchecked; the second may be null.
std::set<std::string> voicesOf(const game::LevelScript& script)
{
    std::set<std::string> files;
    for (const game::ScriptRow& row : script.rows) {
        if (row.kind != RowKind::Line) continue;
        files.insert(row.voice);
        if (row.secondVoice) files.insert(row.secondVoice);
    }
    return files;
}

TEST(StoryScripts, EveryScriptHasItsRowsActionsAndEnding)
{
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.level);
        // This one has to stop the test: back() needs a row to exist, and the loop below indexes
        // the script by the expected count.
        ASSERT_EQ(s.script.rows.size(), s.rows);
        EXPECT_EQ(s.script.rows.back().kind, RowKind::Ending);
        std::vector<int> actions;
        for (std::size_t i = 0; i < s.rows; ++i) {
            const game::ScriptRow& row = s.script.rows[i];
            if (row.kind == RowKind::Action) actions.push_back(int(i));
            if (row.kind != RowKind::Line) continue;
            EXPECT_GE(std::string(row.text).size(), 2u) << i;
            EXPECT_GT(row.duration, 0) << i;
            // A line needs a place for its bubble: either the row brings its own, or the script
            // has a spot for its speaker.
            bool placed = bool(row.bubble);
            for (const game::SpeakerSpot& spot : s.script.spots) placed = placed || spot.who == row.speaker;
            EXPECT_TRUE(placed) << i;
        }
        EXPECT_EQ(actions, s.actionRows);
        EXPECT_EQ(voicesOf(s.script).size(), s.voiceFiles);
    }
}

TEST(StoryScripts, TextsAreKeptByteForByte)
{
    struct Case {
        game::LevelScript script;
        int row;
        const char* text;
    };
    // The comparison is exact, so odd spelling, double spaces and trailing spaces count as part of
    // the text. The number in the second case is split into two literals because a hex escape
    // takes every hex digit after it: without the split, the 2 would be read as part of \x93.
    const Case cases[] = {
        {game::firstDayScript(), 0, "Hey Olivia! Look at that guy."},
        {game::classViewScript(), 14, "Note down, 1\xe2\x80\x93" "2*-**2-1**4 is my number. You can call me any time."},
        {game::classViewScript(), 19, "Oh! That\xe2\x80\x99s headache."},
        {game::classViewScript(), 23, "No, we will meet at canteen. "},
        {game::giftViewScript(), 7, "if you don\xe2\x80\x99t take this gift, I understand, you did not forgive me."},
        {game::goTogetherScript(), 10, "Yup, Here we go\xe2\x80\xa6.."},
        {game::inRestaurantScript(), 17, "okay, shell I  leave you to your house?"},
        {game::inRestaurantScript(), 10,
         "Forget about whatever is happened, enjoy this moment. I would like to take coffee, and you? "},
        {game::outReataurantScript(), 3,
         "Don\xe2\x80\x99t blame on her. It is possible that Jacob is wrong person, and here is his real image."},
    };
    for (const Case& c : cases) EXPECT_EQ(std::string(c.script.rows[std::size_t(c.row)].text), c.text) << c.row;
}

TEST(StoryScripts, RareRowShapes)
{
    const game::ScriptRow& call = game::giftViewScript().rows[0];
    EXPECT_STREQ(call.voice, "L4_Olivia_Hey.mp3");
    EXPECT_STREQ(call.secondVoice, "L4_Olivia_Isabella.mp3");
    // The second file starts 0.44 into a row of length 1.1, the same value at which talking is
    // set.
    EXPECT_FLOAT_EQ(call.secondVoiceDelay, 0.44f);
    EXPECT_FLOAT_EQ(call.duration, 1.1f);
    EXPECT_FLOAT_EQ(call.talking, 0.44f);
    EXPECT_FALSE(call.hasAfterLine());

    const game::ScriptRow& blame = game::outReataurantScript().rows[3];
    EXPECT_STREQ(blame.secondVoice, "L10_Olivia_Dont blame on her 2.mp3");
    EXPECT_FLOAT_EQ(blame.secondVoiceDelay, 3.55f);

    // Row 20 is the single row of this script with the flag set; all the others must leave it off.
    for (std::size_t i = 0; i < game::classViewScript().rows.size(); ++i)
        EXPECT_EQ(game::classViewScript().rows[i].voiceAtRowStart, i == 20) << i;

    const game::ScriptRow& ride = game::goTogetherScript().rows[10];
    // The bubble is optional, so it must be present before the next line dereferences it.
    ASSERT_TRUE(ride.bubble);
    EXPECT_EQ(*ride.bubble, engine::Vec2(400, 491));
    EXPECT_TRUE(ride.afterLineHook);
    EXPECT_EQ(ride.atStart[1].who, Who::Olivia);
    EXPECT_EQ(ride.atStart[1].seconds, 50.0f);

    EXPECT_TRUE(game::giftViewScript().rows[13].afterLineHook);
    EXPECT_EQ(game::giftViewScript().rows[4].atStart[0].face, game::Face::Normal);
}

TEST(StoryScripts, ChatTypesIntoThePhonesItNames)
{
    const auto rows = game::chatViewScript();
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_TRUE(rows.back().ending);
    // The ending row is left out: it was checked above, and the rules below hold for the fifteen
    // message rows.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        // Rows 12 and 13 reach one phone each, and just these two have no second typist. For row
        // 12, both is false, so toPhone1 must be true, toPhone2 false and second empty.
        const bool both = i != 12 && i != 13;
        EXPECT_EQ(rows[i].toPhone1, both || i == 12) << i;
        EXPECT_EQ(rows[i].toPhone2, both || i == 13) << i;
        EXPECT_EQ(rows[i].second.empty(), !both) << i;
    }
    EXPECT_EQ(rows[12].first.who, Who::Isabella);
    EXPECT_EQ(rows[13].first.who, Who::Olivia);
    EXPECT_EQ(std::string(rows[10].message), "I think tomorrow is holiday. So wanna come on dinner with me\xe2\x80\xa6?");
    EXPECT_EQ(std::string(rows[1].first.text), "sleeping");
    EXPECT_EQ(rows[1].first.who, Who::Olivia);
}

TEST(VoiceCatalog, HoldsEveryVoiceFileOfEveryLevelOnce)
{
    // Counting by file name exposes a file listed twice, which the speaker map alone would hide by
    // overwriting the earlier entry.
    std::map<std::string, int> seen;
    std::map<std::string, std::string> speaker;
    for (const game::VoiceLine& line : game::voiceCatalog()) {
        ++seen[line.file];
        speaker[line.file] = line.speaker;
        EXPECT_FALSE(line.text.empty()) << line.file;
    }
    for (auto& [file, n] : seen) EXPECT_EQ(n, 1) << file;
    // Here count() asks whether the file is in the catalog at all; how often it is listed was
    // settled by the loop before.
    for (const Shape& s : shapes())
        for (const std::string& file : voicesOf(s.script)) EXPECT_EQ(seen.count(file), 1u) << s.level << ": " << file;
    EXPECT_EQ(speaker["hahaha.mp3"], "Sophia");
    EXPECT_EQ(speaker["L2_Jacob_Yes.mp3"], "Jacob");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(seen.count("Velmora " + std::to_string(i) + ".mp3"), 1u);
}

TEST(VoiceCatalog, TwoFileLinesSayEachTheirOwnWords)
{
    // A file missing from the catalog gives an empty string in the lookups below, so it fails the
    // comparison instead of crashing.
    std::map<std::string, std::string> words;
    for (const game::VoiceLine& line : game::voiceCatalog()) words[line.file] = line.text;
    EXPECT_EQ(words["L4_Olivia_Hey.mp3"], "Hey,");
    EXPECT_EQ(words["L4_Olivia_Isabella.mp3"], "Isabella!!!");
    EXPECT_EQ(words["L10_Olivia_Dont blame on her 2.mp3"], "and here is his real image.");
    EXPECT_EQ(words["L1_Olivia_Oya.mp3"], "Oya.");
}

}  // namespace
}  // namespace testing_game
