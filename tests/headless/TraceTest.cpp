/*
 * Compares the lines a Trace produces, character by character, with the JSON expected for each
 * event. Most tests use Recorded, which collects the lines in memory and supplies a clock that the
 * test sets by hand. The rest cover a Trace with no sink, one that writes to a file, and the
 * number conversion used for floats.
 */
#include "engine/headless/Trace.h"

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

using engine::headless::Trace;

namespace {

// The sink and the clock both hold this, so a Recorded must stay where it was built; a copy would
// still write to the first one's lines. The lines and the time are declared before the trace that
// uses them.
struct Recorded {
    std::vector<std::string> lines;
    double now = 0;
    Trace trace{[this](const std::string& line) { lines.push_back(line); }};
    Recorded() { trace.setClock([this] { return now; }); }
};

}  // namespace

TEST(Trace, EveryLineStartsWithTimeToThreeDecimalsAndEvent)
{
    Recorded r;
    // The times are rounded, not cut: 1/60 = 0.01666... becomes 0.017 and 12.3456 becomes 12.346,
    // while 100.0004 falls back to 100.000.
    const double times[] = {0, 1.0 / 60, 2.5, 12.3456, 100.0004};
    for (double t : times) {
        r.now = t;
        r.trace.stopAllSounds();
    }
    const char* expected[] = {"0.000", "0.017", "2.500", "12.346", "100.000"};
    ASSERT_EQ(r.lines.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(r.lines[i], std::string("{\"t\":") + expected[i] + ",\"ev\":\"stopAllSounds\"}");
}

TEST(Trace, EventsCarryTheirFieldsInOrder)
{
    Recorded r;
    r.now = 2;
    r.trace.scene("FirstDay");
    r.trace.music("music10.mp3", true);
    // The smallest normal float checks that tiny values survive; it comes out with just the digits
    // needed to read back the same float.
    r.trace.volume(1.17549435e-38f, 0.9f);
    r.trace.sound("tap.mp3", 4);
    r.trace.stopSound(4);
    r.trace.host("saveToGallary", {"saveImage.png"});
    r.trace.store("AdScaleRatio", 0.9f);
    // The value's C++ type decides its JSON type, so a flag is written as true and not as 1.
    r.trace.store("isAdLoaded", true);
    r.trace.store("whichLevel", 3);
    r.trace.flush();
    r.trace.log("pos[0]=Vec2(512.00,384.00);");
    r.trace.capture("/data/saveImage.png");
    r.trace.exit(0);
    const std::vector<std::string> expected = {
        R"({"t":2.000,"ev":"scene","name":"FirstDay"})",
        R"({"t":2.000,"ev":"music","file":"music10.mp3","loop":true})",
        R"({"t":2.000,"ev":"volume","music":1.1754944e-38,"effects":0.9})",
        R"({"t":2.000,"ev":"sound","file":"tap.mp3","id":4})",
        R"({"t":2.000,"ev":"stopSound","id":4})",
        R"({"t":2.000,"ev":"host","method":"saveToGallary","args":["saveImage.png"]})",
        R"({"t":2.000,"ev":"store","key":"AdScaleRatio","value":0.9})",
        R"({"t":2.000,"ev":"store","key":"isAdLoaded","value":true})",
        R"({"t":2.000,"ev":"store","key":"whichLevel","value":3})",
        R"({"t":2.000,"ev":"flush"})",
        R"({"t":2.000,"ev":"log","text":"pos[0]=Vec2(512.00,384.00);"})",
        R"({"t":2.000,"ev":"capture","file":"/data/saveImage.png"})",
        R"({"t":2.000,"ev":"exit","status":0})",
    };
    EXPECT_EQ(r.lines, expected);
}

TEST(Trace, SnapshotHoldsEveryValueWithItsType)
{
    Recorded r;
    r.trace.storeSnapshot({{"a", true}, {"b", 7}, {"c", 0.25f}});
    EXPECT_EQ(r.lines.at(0), R"({"t":0.000,"ev":"storeSnapshot","values":{"a":true,"b":7,"c":0.25}})");
}

TEST(Trace, TextIsEscapedAndBadUtf8Replaced)
{
    Recorded r;
    // The byte 0xFF cannot occur in UTF-8, so it is replaced by U+FFFD, whose bytes are EF BF BD,
    // and the line remains valid JSON.
    r.trace.log("say \"hi\"\n\xff");
    EXPECT_EQ(r.lines.at(0), "{\"t\":0.000,\"ev\":\"log\",\"text\":\"say \\\"hi\\\"\\n\xEF\xBF\xBD\"}");
}

TEST(Trace, WithoutSinkOrAfterCloseWritesNothing)
{
    Trace silent;
    EXPECT_FALSE(silent.enabled());
    silent.exit(0);

    Recorded r;
    r.trace.exit(0);
    // It is close that ends the output, not the exit event, whose own line is the one counted
    // below.
    r.trace.close();
    r.trace.log("after the end");
    EXPECT_EQ(r.lines.size(), 1u);
}

TEST(Trace, FileTraceIsFlushedAfterEveryLine)
{
    // A writable array, because mkstemp replaces the X characters with the name it picked.
    char path[] = "/tmp/trace-test-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    std::FILE* file = fdopen(fd, "w");
    Trace trace = Trace::toFile(file);
    trace.scene("A");
    // Read back through another handle while the writer is still open.
    std::ifstream in(path);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, R"({"t":0.000,"ev":"scene","name":"A"})");
    // The test opened the file and closes it itself, so nothing may be traced from here on.
    std::fclose(file);
    std::remove(path);
}

TEST(Trace, ShortestKeepsFloatsReadable)
{
    // Widening 0.9f directly would give about 0.89999998, so equality with 0.9 shows that the
    // conversion goes through the shortest decimal. The tiny value is compared as a float, since
    // only that round trip is promised. NaN has no form in JSON and becomes 0.
    EXPECT_EQ(Trace::shortest(0.9f), 0.9);
    EXPECT_EQ(Trace::shortest(512.0f), 512.0);
    EXPECT_EQ(float(Trace::shortest(1.17549435e-38f)), 1.17549435e-38f);
    EXPECT_EQ(Trace::shortest(std::numeric_limits<float>::quiet_NaN()), 0.0);
}
