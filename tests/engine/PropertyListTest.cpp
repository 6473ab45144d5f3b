// Reading flat XML property lists, with missing and malformed keys reported by name.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/PropertyList.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

using engine::LogLevel;
using engine::PropertyList;

// The body goes in unescaped, so callers pass finished XML elements, in key and value pairs unless
// a test wants them broken.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body + "</dict>\n</plist>\n";
}

class PropertyListTest : public ::testing::Test {
protected:
    // Must stay declared before the log, which is built from it; members are initialised in
    // declaration order.
    std::vector<CapturingLog::Line> lines;
    CapturingLog log{lines};
};

TEST_F(PropertyListTest, ReadsNumbersStringsAndBooleans)
{
    auto p = PropertyList::parse(plist("<key>maxParticles</key><real>300</real>"
                                       "<key>duration</key><integer>-1</integer>"
                                       "<key>angle</key><real> 90.5\n</real>"
                                       "<key>textureFileName</key><string>star.png</string>"
                                       "<key>flag</key><true/>"),
                                 "Sparkle.plist", log);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->number("maxParticles", 0), 300);
    EXPECT_EQ(p->number("duration", 0), -1);
    // The padding spaces and the newline around the number are tolerated. 90.5 has an exact float
    // form, so plain equality holds.
    EXPECT_EQ(p->number("angle", 0), 90.5f);
    EXPECT_EQ(p->text("textureFileName", ""), "star.png");
    // A true element has no text of its own and reads as the number 1.
    EXPECT_EQ(p->number("flag", 0), 1);
    EXPECT_TRUE(lines.empty());
}

struct BadKeyCase {
    const char* name;
    std::string body;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const BadKeyCase& c, std::ostream* os) { *os << c.name; }

class PropertyListBadKey : public PropertyListTest, public ::testing::WithParamInterface<BadKeyCase> {};

// The broken entry for "angle" is always followed by a good "speed" entry. Reading both shows that
// the damage stays with its own key and that parsing went on past it.
TEST_P(PropertyListBadKey, WarnsNamingTheFileAndKeyAndUsesTheDefault)
{
    auto p = PropertyList::parse(plist(GetParam().body + "<key>speed</key><real>12</real>"), "Tool.plist", log);
    ASSERT_TRUE(p);
    // 42 is the fallback passed in, so getting it back means that nothing was taken from the
    // malformed text, not even the leading 90 of "90deg".
    EXPECT_EQ(p->number("angle", 42), 42);
    EXPECT_EQ(p->number("speed", 0), 12);
    // One warning in total for the parse and both reads: the bad key is not reported twice, and
    // the good one not at all.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].text.find("Tool.plist"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("angle"), std::string::npos) << lines[0].text;
}

// In KeyWithoutValue the next element is the key "speed", which must not be swallowed as the value
// of "angle". The lambda turns each case name into the test's suffix, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Engine, PropertyListBadKey,
                         ::testing::Values(BadKeyCase{"Missing", ""},
                                           BadKeyCase{"NotANumber", "<key>angle</key><real>ninety</real>"},
                                           BadKeyCase{"TrailingJunk", "<key>angle</key><real>90deg</real>"},
                                           BadKeyCase{"Empty", "<key>angle</key><real></real>"},
                                           BadKeyCase{"Infinite", "<key>angle</key><real>inf</real>"},
                                           BadKeyCase{"KeyWithoutValue", "<key>angle</key>"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyListTest, BrokenXmlIsAnErrorNamingTheFile)
{
    // The text stops with elements still open, so it is not well-formed XML.
    EXPECT_FALSE(PropertyList::parse("<plist><dict><key>a</key>", "Broken.plist", log));
    // This one is well-formed but has no dict to read keys from, which fails the whole parse too.
    EXPECT_FALSE(PropertyList::parse("<plist><array/></plist>", "NoDict.plist", log));
    // One line for each failed parse, in the order of the calls.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("Broken.plist"), std::string::npos);
    EXPECT_NE(lines[1].text.find("NoDict.plist"), std::string::npos);
}

TEST_F(PropertyListTest, MissingFileIsAnErrorNamingIt)
{
    EXPECT_FALSE(PropertyList::load("/nonexistent/dir/Phase.plist", log));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("/nonexistent/dir/Phase.plist"), std::string::npos);
}

}  // namespace
}  // namespace engine_test
