// The key-value store: typed values, an atomic flush, and damaged files replaced by defaults.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Store.h"
#include "tests/FileSizeLimit.h"
#include "tests/TempDir.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

using engine::LogLevel;
using engine::Store;
using test_support::TempDir;

// Checks that the store writes typed values to a file whole or not at all, and that it starts
// empty with one warning when that file is unusable. A typical test sets values, flushes, and
// opens a second Store on the same path to see what really reached the disk. The directory, the
// path and the captured log lines are shared by all stores of a test, so line counts add up over
// them. Further tests cover two processes writing at once, unusual files in the store's place, and
// the write and flush callbacks.
class StoreTest : public ::testing::Test {
protected:
    TempDir dir;
    std::vector<CapturingLog::Line> lines;
    // Built on lines, which must therefore be declared before it.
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
        // The smallest normal float. Written with a fixed six decimals it would come back as 0, so
        // this checks that the text form keeps full precision.
        store.setFloat("tiny", 1.17549435e-38f);
        ASSERT_TRUE(store.flush());
    }
    Store again(path(), log);
    EXPECT_EQ(again.getFloat("AdScaleRatio"), 1.0f);
    // The fallback is the opposite of the stored value, so a key that was lost would show.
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
    // The first store is still open with 3 in memory; the second sees only the file, where the
    // flush left 2.
    Store other(path(), log);
    EXPECT_EQ(other.getInt("whichLevel"), 2);
}

TEST_F(StoreTest, FlushLeavesNoTemporaryFileBehind)
{
    Store store(path(), log);
    store.setInt("whichLevel", 4);
    ASSERT_TRUE(store.flush());
    // The lock file may stay beside the store; anything else would be a leftover of the flush.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_TRUE(entry.path().filename() == name || entry.path().filename() == name + ".lock") << entry.path();
}

TEST_F(StoreTest, AFailedFlushLeavesTheOldStoreWhole)
{
    Store store(path(), log);
    store.setInt("whichLevel", 5);
    ASSERT_TRUE(store.flush());
    const std::string before = dir.read(name);
    // Files may not grow past a few bytes, so the new store cannot be written.
    bool flushed = true;
    {
        // The limit belongs to the whole process, so it is kept to this block and is gone before
        // the results are checked and reported.
        const test_support::FileSizeLimit tiny(8);
        ASSERT_TRUE(tiny.applied());
        store.setInt("whichLevel", 6);
        flushed = store.flush();
    }
    EXPECT_FALSE(flushed);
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
    // The leftover lacks the closing end line and holds 8 where the store holds 7, so reading it
    // by mistake would show in the value.
    dir.write(name + ".tmp.Ab3xYz", "heartstrings-store 1\nwhichLevel\tint\t8");
    Store again(path(), log);
    EXPECT_EQ(again.getInt("whichLevel"), 7);
    EXPECT_TRUE(lines.empty());
    // The next flush clears what the crash left.
    ASSERT_TRUE(again.flush());
    EXPECT_FALSE(dir.exists(name + ".tmp.Ab3xYz"));
}

// Two copies of the game on one data directory: every flush of each succeeds, and a reader
// at any moment finds one of the two stores whole.
TEST_F(StoreTest, TwoWritersOnOneFileNeverFailAndNeverLeaveItDamaged)
{
    constexpr int kFlushes = 400;
    const char* const keys[] = {"whichLevel", "whichLastLevel", "isFirstLoad"};
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        // The parent goes on to start the next writer; everything below in this loop runs in a
        // child.
        if (writers[w] != 0) continue;
        std::vector<CapturingLog::Line> childLines;
        CapturingLog childLog{childLines};
        Store store(path(), childLog);
        int failures = 0;
        for (int i = 1; i <= kFlushes; ++i) {
            // All keys get the same number within one flush, such as 100005 from the first writer
            // and 200005 from the second. A reader that finds two different numbers has seen a
            // mixture of two stores.
            for (const char* key : keys) store.setInt(key, (w + 1) * 100000 + i);
            failures += !store.flush();
        }
        // _exit skips the destructors of the fixture copied by fork, which belong to the parent.
        // The failures are cut to 100 because an exit status keeps only eight bits: 400 would
        // arrive as 144. With the 100 for logged lines the sum stays at 200 or less, apart from
        // the 255 used below for a writer that did not exit normally.
        _exit(std::min(failures, 100) + (childLines.empty() ? 0 : 100));
    }
    int statuses[2] = {-1, -1};
    for (int reads = 0; statuses[0] < 0 || statuses[1] < 0; ++reads) {
        Store reader(path(), log);
        const int value = reader.getInt(keys[0], 0);
        // Before the first flush there is no file, and all keys agree on the fallback 0.
        for (const char* key : keys) ASSERT_EQ(reader.getInt(key, 0), value) << "read " << reads << ", key " << key;
        for (int w = 0; w < 2; ++w) {
            int status = 0;
            // WNOHANG returns at once while a writer is still running, so the parent keeps reading
            // during the writes.
            if (statuses[w] < 0 && waitpid(writers[w], &status, WNOHANG) == writers[w])
                statuses[w] = WIFEXITED(status) ? WEXITSTATUS(status) : 255;
        }
    }
    EXPECT_EQ(statuses[0], 0) << "failed flushes (+100 when the writer logged a problem)";
    EXPECT_EQ(statuses[1], 0) << "failed flushes (+100 when the writer logged a problem)";
    EXPECT_TRUE(warnings().empty()) << warnings().front();
    Store last(path(), log);
    // Either writer may be the last; 100400 and 200400 both leave 400, the number of its final
    // flush.
    EXPECT_EQ(last.getInt("whichLevel") % 100000, kFlushes);
}

// Files the store never reads: too big for a handful of keys, or not a file at all.
TEST_F(StoreTest, AFileFarLargerThanAStoreOrNotAFileIsDamagedWithoutBeingRead)
{
    const auto makeHuge = [&] {
        std::ofstream(path()) << "heartstrings-store 1\n";
        // The cast comes before the shift because 2 << 30 does not fit a 32-bit int.
        std::filesystem::resize_file(path(), std::uintmax_t(2) << 30);  // sparse: costs no disk
    };
    const auto linkToZeros = [&] { std::filesystem::create_symlink("/dev/zero", path()); };
    const auto makeTooLong = [&] { dir.write(name, "heartstrings-store 1\n" + std::string(70000, 'x')); };
    for (const auto& [what, make] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"2 GiB", makeHuge}, {"/dev/zero", linkToZeros}, {"70 kB line", makeTooLong}, {"fifo", [&] {
                  // Opening a pipe for plain reading waits until someone writes to it, so a store
                  // that did not look at the file's type first would hang here.
                  ASSERT_EQ(mkfifo(path().c_str(), 0644), 0);
              }}}) {
        lines.clear();
        // Removes the link itself, not the device it points to, and does nothing when the path is
        // free, as in the first round.
        std::filesystem::remove(path());
        make();
        Store store(path(), log);
        ASSERT_EQ(warnings().size(), 1u) << what;
        EXPECT_NE(warnings()[0].find(path()), std::string::npos) << warnings()[0];
        EXPECT_TRUE(store.values().empty()) << what;
        store.setInt("whichLevel", 1);
        ASSERT_TRUE(store.flush()) << what;
        Store again(path(), log);
        EXPECT_EQ(again.getInt("whichLevel"), 1) << what;
        // Still the one warning from the first store: the flush put a regular file in place of the
        // odd one, and the second store read it without complaint.
        EXPECT_EQ(warnings().size(), 1u) << what;
    }
}

TEST_F(StoreTest, ADirectoryInTheStoresPlaceIsSaidOnceNotAtEveryFlush)
{
    std::filesystem::create_directory(path());
    Store store(path(), log);
    for (int i = 0; i < 5; ++i) {
        store.setInt("whichLevel", i);
        EXPECT_FALSE(store.flush());
    }
    // One line covers the opening and all five failed flushes, so a game that flushes often does
    // not fill its log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find(path() + " is a directory"), std::string::npos) << lines[0].text;
}

TEST_F(StoreTest, ALockFileThatCannotBeOpenedIsLoggedOnceAndTheFlushStillWrites)
{
    // A directory cannot be opened for writing, whatever the user's rights, so the lock fails even
    // when the tests run as root.
    std::filesystem::create_directory(path() + ".lock");
    Store store(path(), log);
    store.setInt("whichLevel", 3);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.flush());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("cannot open the lock file " + path() + ".lock"), std::string::npos) << lines[0].text;
    EXPECT_EQ(Store(path(), log).getInt("whichLevel"), 3);
}

struct DamagedCase {
    const char* name;
    std::string contents;
};

// GoogleTest finds this by its name and prints the case's name in failure messages instead of the
// raw bytes of the struct.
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
    // The count has not grown since the first store, so the flushed file was read without a
    // warning.
    EXPECT_EQ(warnings().size(), 1u);
    EXPECT_EQ(again.getInt("whichLevel"), 1);
}

// The garbage is given its length of 10 because it contains zero bytes, at the first of which a
// plain string literal would end. 99999999999 is well formed but above 2147483647, the largest
// 32-bit int. The case names become part of the test names, so they may hold only letters, digits
// and underscores.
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
    // A tab separates key, type and value in the file, so a key containing one could not be read
    // back as written.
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
    // The write is seen when the value is set, before any flush, and the last write has no flush
    // after it. A bool is formatted as 1, not as true.
    EXPECT_EQ(seen, (std::vector<std::string>{"whichLevel=2", "flush", "isAdLoaded=1"}));
}

}  // namespace
}  // namespace engine_test
