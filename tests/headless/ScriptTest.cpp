/*
 * Pins down the script language: which lines are accepted, what they turn into and the exact
 * wording of the errors. Single lines go through parseLine, which has three outcomes: a command,
 * nothing at all, or an error. Whole scripts go through parse or parseFile, which give either all
 * commands with their line numbers or no script and one message that starts with the source's
 * name. The parsed helper is for lines that must yield a command.
 */
#include "engine/headless/Script.h"

#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

using engine::KeyCode;
using engine::headless::Script;
using engine::headless::ScriptCommand;
using Kind = ScriptCommand::Kind;

namespace {

// A function that returns a value cannot use the ASSERT macros, so a failure is only noted and a
// default command is returned, which keeps the caller from reading an empty optional.
ScriptCommand parsed(const std::string& text)
{
    auto line = Script::parseLine(text, 1);
    EXPECT_TRUE(line.ok()) << text << ": " << line.error;
    EXPECT_TRUE(line.command) << text;
    return line.command.value_or(ScriptCommand{});
}

}  // namespace

TEST(Script, ParsesEveryCommand)
{
    struct Case {
        const char* text;
        Kind kind;
    };
    // Both keys share one kind and so do the three host callbacks, told apart by their arguments,
    // while the two dumps have a kind each.
    const Case cases[] = {
        {"wait 2.5", Kind::Wait}, {"tap 540 231", Kind::Tap}, {"down 100 100", Kind::Down},
        {"move 120 100", Kind::Move}, {"up 120 100", Kind::Up}, {"cancel 120 100", Kind::Cancel},
        {"drag 100 100 400 300 0.5", Kind::Drag}, {"key back", Kind::Key}, {"key other", Kind::Key},
        {"background", Kind::Background}, {"foreground", Kind::Foreground},
        {"host callScaleMyView 0.9", Kind::Host}, {"host callSetRewardedVideoClosed 1", Kind::Host},
        {"host callSetRewardedVideoCompleted 0", Kind::Host}, {"dump tree", Kind::DumpTree},
        {"dump store", Kind::DumpStore}, {"screenshot shots/a b.png", Kind::Screenshot},
    };
    for (const auto& c : cases) EXPECT_EQ(parsed(c.text).kind, c.kind) << c.text;
}

TEST(Script, ReadsArguments)
{
    // Leading blanks and a trailing comment do not disturb the arguments, and coordinates may be
    // negative fractions.
    const auto drag = parsed("  drag 100 -5.5 400 300 0.5   # a comment");
    EXPECT_EQ(drag.point, engine::Vec2(100, -5.5f));
    EXPECT_EQ(drag.to, engine::Vec2(400, 300));
    EXPECT_DOUBLE_EQ(drag.seconds, 0.5);

    EXPECT_DOUBLE_EQ(parsed("wait 1e-1").seconds, 0.1);
    EXPECT_EQ(parsed("key other").key, KeyCode::Other);

    const auto scale = parsed("host callScaleMyView 0.9");
    EXPECT_EQ(scale.method, "callScaleMyView");
    EXPECT_FLOAT_EQ(scale.value, 0.9f);
    // The 0 or 1 of a flag callback is kept in the same float field as a ratio.
    EXPECT_FLOAT_EQ(parsed("host callSetRewardedVideoClosed 1").value, 1.0f);

    // Blanks around the file name are dropped, but the one inside belongs to the name.
    EXPECT_EQ(parsed("screenshot  shots/a b.png  ").file, "shots/a b.png");
}

TEST(Script, BlankAndCommentLinesAreNothing)
{
    // These lines are neither an error nor a command, so a caller has to check both. A lone
    // carriage return is what remains of an empty line with Windows line ends.
    for (const char* text : {"", "   ", "\t", "# only a comment", "   # indented comment", "\r"}) {
        auto line = Script::parseLine(text, 4);
        EXPECT_TRUE(line.ok()) << text;
        EXPECT_FALSE(line.command) << text;
    }
}

TEST(Script, RejectsBadLinesWithAReason)
{
    // The reason is looked for anywhere in the message, so a case may give just a part of it.
    struct Case {
        const char* text;
        const char* reason;
    };
    // Command names are case sensitive, and surplus arguments are refused like missing ones. Times
    // must lie from 0 to 86400 seconds, one day: 86400.5 is just outside, and 1e300 is a valid
    // number but still out of range. For waiting, nan and inf do not even count as numbers.
    const Case cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"Wait 1", "unknown command 'Wait'"},
        {"wait", "expected 'wait SECONDS'"},
        {"wait soon", "'soon' is not a number"},
        {"wait nan", "'nan' is not a number"},
        {"wait inf", "'inf' is not a number"},
        {"wait 1 2", "expected 'wait SECONDS'"},
        {"tap 1", "expected 'tap X Y'"},
        {"tap 1 2 3", "expected 'tap X Y'"},
        {"tap 1,2 3", "'1,2' is not a number"},
        {"down 1 x", "'x' is not a number"},
        {"drag 1 2 3 4", "expected 'drag X1 Y1 X2 Y2 SECONDS'"},
        {"drag 1 2 3 4 -0.5", "from 0 to 86400 seconds"},
        {"drag 1 2 3 4 1e300", "drag needs a time from 0 to 86400 seconds"},
        {"wait -1", "wait needs a time from 0 to 86400 seconds"},
        {"wait 1e18", "wait needs a time from 0 to 86400 seconds"},
        {"wait 9e16", "wait needs a time from 0 to 86400 seconds"},
        {"wait 86400.5", "wait needs a time from 0 to 86400 seconds"},
        {"key", "expected 'key back' or 'key other'"},
        {"key home", "expected 'key back' or 'key other'"},
        {"background now", "takes no arguments"},
        {"host", "expected 'host callScaleMyView F"},
        {"host callScaleMyView", "expected 'host callScaleMyView F"},
        {"host callScaleMyView big", "bad value 'big' for callScaleMyView"},
        {"host callSetRewardedVideoClosed 2", "expected 0 or 1"},
        {"host callSetRewardedVideoCompleted true", "expected 0 or 1"},
        {"host openURL 1", "unknown host callback 'openURL'"},
        {"dump", "expected 'dump tree' or 'dump store'"},
        {"dump scene", "expected 'dump tree' or 'dump store'"},
        {"screenshot", "expected 'screenshot FILE.png'"},
        {"screenshot shot.jpg", "expected 'screenshot FILE.png'"},
    };
    for (const auto& c : cases) {
        auto line = Script::parseLine(c.text, 1);
        EXPECT_FALSE(line.ok()) << c.text;
        EXPECT_FALSE(line.command) << c.text;
        EXPECT_NE(line.error.find(c.reason), std::string::npos) << c.text << " gave: " << line.error;
    }
}

TEST(Script, FirstBadLineNamesSourceAndLine)
{
    std::istringstream in("wait 1\n# fine\n\ntap 1 2\nfly away\nwait 2\nbogus\n");
    std::string error;
    auto script = Script::parse(in, "levels.txt", error);
    EXPECT_FALSE(script);
    EXPECT_EQ(error, "levels.txt:5: unknown command 'fly'");
}

TEST(Script, KeepsCommandsInOrderWithTheirLineNumbers)
{
    std::istringstream in("# start\nwait 1\n\ntap 1 2\ndump store\n");
    std::string error;
    auto script = Script::parse(in, "s", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands().size(), 3u);
    EXPECT_EQ(script->commands()[0].line, 2);
    EXPECT_EQ(script->commands()[1].line, 4);
    EXPECT_EQ(script->commands()[2].kind, Kind::DumpStore);
    EXPECT_EQ(script->commands()[2].line, 5);
}

// The game must refuse odd ratios itself, so the script lets them through.
TEST(Script, HostRatiosMayBeNotANumberOrInfinite)
{
    // The same words that wait refuses are accepted here, along with a value too large for a float
    // and a negative zero.
    for (const char* word : {"nan", "inf", "-inf", "1e300", "-0"}) {
        auto line = Script::parseLine(std::string("host callScaleMyView ") + word, 1);
        ASSERT_TRUE(line.ok()) << word << ": " << line.error;
        EXPECT_EQ(line.command->method, "callScaleMyView");
    }
    // NaN compares unequal to everything, itself included, so an equality check could not work
    // here.
    EXPECT_TRUE(std::isnan(Script::parseLine("host callScaleMyView nan", 1).command->value));
    EXPECT_EQ(Script::parseLine("host callScaleMyView -inf", 1).command->value, -INFINITY);
}

// A line without an end, or a stream that fails, is an error naming the line, not the end
// of the script.
TEST(Script, ALineTooLongOrAFailedReadIsAnErrorNamingTheLine)
{
    // The second line is 1 << 20 = 1048576 zero bytes with no line end, so the parser has to give
    // up on length rather than wait for a newline.
    std::istringstream endless("wait 1\n" + std::string(1 << 20, '\0'));
    std::string error;
    EXPECT_FALSE(Script::parse(endless, "zeros", error));
    EXPECT_EQ(error, "zeros:2: line is longer than 4096 characters");

    // "wait 1" has 6 characters, so the padding makes the line exactly kLongestLine long. That
    // length is still allowed, and the tap after it must be read too.
    std::istringstream longest("wait 1" + std::string(Script::kLongestLine - 6, ' ') + "\ntap 1 2");
    auto fine = Script::parse(longest, "s", error);
    ASSERT_TRUE(fine) << error;
    EXPECT_EQ(fine->commands().size(), 2u);

    std::istringstream broken("wait 1\n");
    broken.setstate(std::ios::badbit);
    EXPECT_FALSE(Script::parse(broken, "pipe", error));
    EXPECT_EQ(error, "pipe:1: cannot read the script (read error)");
}

TEST(Script, MissingFileIsAnError)
{
    std::string error;
    EXPECT_FALSE(Script::parseFile("/nonexistent/script.txt", error));
    EXPECT_EQ(error, "/nonexistent/script.txt: cannot read the script (no such file)");
    // The root directory exists but is no file, so it gets a different reason from a missing path.
    EXPECT_FALSE(Script::parseFile("/", error));
    EXPECT_EQ(error, "/: cannot read the script (not a readable file)");
}
