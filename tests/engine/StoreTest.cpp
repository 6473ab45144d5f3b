// The key-value store: typed values, an atomic flush, and damaged files replaced by defaults.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Store.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TempDir.h"

namespace engine_test {
namespace {

using engine::LogLevel;
using engine::Store;

class StoreTest : public ::testing::Test {
protected:
    TempDir dir;
    std::vector<CapturingLog::Line> lines;
    CapturingLog log{lines};
    const std::string name = "store.txt";

    std::string path() const { return dir.file(name); }
    std::vector<std::string> warnings() const
    {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.level == LogLevel::Warning) out.push_back(l.text);
        return out;
    }
};

TEST_F(StoreTest, FlushedValuesReadBackWithTheirTypes)
{
    {
        Store store(path(), log);
        store.setFloat("AdScaleRatio", 1.0f);
        store.setBool("isAdLoaded", false);
        store.setBool("isFirstLoad", true);
        store.setInt("whichLevel", 11);
        store.setInt("whichLastLevel", -3);
        store.setFloat("tiny", 1.17549435e-38f);
        ASSERT_TRUE(store.flush());
    }
    Store again(path(), log);
    EXPECT_EQ(again.getFloat("AdScaleRatio"), 1.0f);
    EXPECT_FALSE(again.getBool("isAdLoaded", true));
    EXPECT_TRUE(again.getBool("isFirstLoad"));
    EXPECT_EQ(again.getInt("whichLevel"), 11);
    EXPECT_EQ(again.getInt("whichLastLevel"), -3);
    EXPECT_EQ(again.getFloat("tiny"), 1.17549435e-38f);
    EXPECT_TRUE(std::holds_alternative<bool>(*again.get("isFirstLoad")));
    EXPECT_TRUE(lines.empty());
}

TEST_F(StoreTest, MissingKeysGiveTheFallback)
{
    Store store(path(), log);
    EXPECT_EQ(store.getInt("whichLevel", 1), 1);
    EXPECT_EQ(store.getBool("isVideoClosed", true), true);
    EXPECT_EQ(store.getFloat("AdScaleRatio", 0.5f), 0.5f);
    EXPECT_FALSE(dir.exists(name)) << "nothing is written before a flush";
    EXPECT_TRUE(lines.empty()) << "a first run has no store yet and says nothing";
}

TEST_F(StoreTest, UnflushedWritesAreNotOnDisk)
{
    Store store(path(), log);
    store.setInt("whichLevel", 2);
    ASSERT_TRUE(store.flush());
    store.setInt("whichLevel", 3);
    Store other(path(), log);
    EXPECT_EQ(other.getInt("whichLevel"), 2);
}

TEST_F(StoreTest, FlushLeavesNoTemporaryFileBehind)
{
    Store store(path(), log);
    store.setInt("whichLevel", 4);
    ASSERT_TRUE(store.flush());
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), name);
}

TEST_F(StoreTest, AFailedFlushLeavesTheOldStoreWhole)
{
    Store store(path(), log);
    store.setInt("whichLevel", 5);
    ASSERT_TRUE(store.flush());
    const std::string before = dir.read(name);
    // Something occupies the temporary file's place, so the new store cannot be written.
    std::filesystem::create_directory(path() + ".tmp");
    store.setInt("whichLevel", 6);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(dir.read(name), before);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(path()), std::string::npos);
}

TEST_F(StoreTest, AHalfWrittenTemporaryFileFromACrashIsIgnored)
{
    {
        Store store(path(), log);
        store.setInt("whichLevel", 7);
        ASSERT_TRUE(store.flush());
    }
    dir.write(name + ".tmp", "heartstrings-store 1\nwhichLevel\tint\t8");
    Store again(path(), log);
    EXPECT_EQ(again.getInt("whichLevel"), 7);
    EXPECT_TRUE(lines.empty());
}

struct DamagedCase {
    const char* name;
    std::string contents;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedStore : public StoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStore, IsReportedOnceDefaultsAreUsedAndTheNextFlushReplacesIt)
{
    dir.write(name, GetParam().contents);
    Store store(path(), log);
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find(path()), std::string::npos) << warnings()[0];
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(store.getInt("whichLevel", 1), 1);
    store.setInt("whichLevel", 1);
    ASSERT_TRUE(store.flush());
    Store again(path(), log);
    EXPECT_EQ(warnings().size(), 1u);
    EXPECT_EQ(again.getInt("whichLevel"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, DamagedStore,
    ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"Garbage", std::string("\x89PNG\0\0junk", 10)},
                      DamagedCase{"TruncatedBeforeTheEnd", "heartstrings-store 1\nwhichLevel\tint\t3\n"},
                      DamagedCase{"TruncatedMidLine", "heartstrings-store 1\nwhichLevel\tin"},
                      DamagedCase{"WrongHeader", "some-other-store 1\nwhichLevel\tint\t3\nend\n"},
                      DamagedCase{"BadNumber", "heartstrings-store 1\nwhichLevel\tint\t3x\nend\n"},
                      DamagedCase{"IntOutOfRange", "heartstrings-store 1\nwhichLevel\tint\t99999999999\nend\n"},
                      DamagedCase{"BadBool", "heartstrings-store 1\nisFirstLoad\tbool\tyes\nend\n"},
                      DamagedCase{"UnknownType", "heartstrings-store 1\nk\tstring\tx\nend\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, KeysThatCannotBeStoredAreRefusedWithAnError)
{
    Store store(path(), log);
    store.setInt("bad\tkey", 1);
    store.setInt("", 1);
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(StoreTest, InMemoryStoreFlushesNowhere)
{
    Store store("", log);
    store.setInt("whichLevel", 2);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.getInt("whichLevel"), 2);
}

TEST_F(StoreTest, ObserversSeeEveryWriteAndFlush)
{
    Store store(path(), log);
    std::vector<std::string> seen;
    store.onWrite = [&](const std::string& key, const Store::Value& v) { seen.push_back(key + "=" + Store::format(v)); };
    store.onFlush = [&] { seen.push_back("flush"); };
    store.setInt("whichLevel", 2);
    store.flush();
    store.setBool("isAdLoaded", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"whichLevel=2", "flush", "isAdLoaded=1"}));
}

}  // namespace
}  // namespace engine_test
