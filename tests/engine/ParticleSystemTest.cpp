// Particle emitters from property-list files and presets, simulated on the game clock.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <filesystem>
#include <string>

#include "engine/ParticleSystem.h"
#include "tests/engine/AssetFixture.h"

namespace engine_test {
namespace {

using namespace engine;

// Checks how emitter settings are read from property lists, what is logged and refused on the way,
// and how the particles then move. Most tests write a file made by emitterFile, create an emitter
// from it and compare its config with the captured log lines. Those that simulate put the emitter
// under the scene, step whole frames, and then count particles or average the vertices of a draw
// list. A file's settings or refusal are remembered after the first reading, so a test that needs
// a fresh reading needs a new file name.
class Particles : public AssetFixture {
protected:
    // A complete emitter file but for the keys the test leaves out or spoils.
    std::string emitterFile(const std::string& extra, const std::string& skip = "")
    {
        // With a life of one second and at most 50 particles, half a second of emission gives
        // about 25, the number the timing test counts on.
        const std::vector<std::pair<std::string, std::string>> keys = {
            {"maxParticles", "50"}, {"duration", "0.5"}, {"angle", "90"}, {"angleVariance", "10"},
            {"speed", "100"}, {"speedVariance", "0"}, {"particleLifespan", "1"}, {"particleLifespanVariance", "0"},
            {"startParticleSize", "8"}, {"startParticleSizeVariance", "0"}, {"finishParticleSize", "2"},
            {"finishParticleSizeVariance", "0"}, {"rotationStart", "0"}, {"rotationStartVariance", "0"},
            {"rotationEnd", "0"}, {"rotationEndVariance", "0"}, {"gravityx", "0"}, {"gravityy", "-10"},
            {"sourcePositionVariancex", "0"}, {"sourcePositionVariancey", "0"}, {"radialAcceleration", "0"},
            {"radialAccelVariance", "0"}, {"tangentialAcceleration", "0"}, {"tangentialAccelVariance", "0"},
            {"blendFuncSource", "770"}, {"blendFuncDestination", "1"},
        };
        std::string body;
        // Four prefixes times four channels give sixteen colour keys. They are written whatever
        // skip says, since skip is compared only with the list above.
        for (const char* prefix : {"startColor", "startColorVariance", "finishColor", "finishColorVariance"})
            for (const char* c : {"Red", "Green", "Blue", "Alpha"})
                body += std::string("<key>") + prefix + c + "</key><real>0.5</real>";
        // To change a value, a test names the key in skip and writes its own in extra, so that the
        // key stands in the file once.
        for (const auto& [k, v] : keys)
            if (k != skip) body += "<key>" + k + "</key><real>" + v + "</real>";
        return "<plist><dict>" + body + extra + "</dict></plist>";
    }
};

TEST_F(Particles, LoadsItsSettingsFromAPropertyList)
{
    dir.write("Phase.plist", emitterFile("<key>textureFileName</key><string>star.png</string>"));
    auto p = ParticleSystem::createFromFile(context(), "Phase.plist");
    EXPECT_EQ(p->config().totalParticles, 50);
    EXPECT_EQ(p->config().duration, 0.5f);
    EXPECT_EQ(p->config().gravity, Vec2(0, -10));
    EXPECT_EQ(p->config().blend, BlendFunc::additive());
    EXPECT_EQ(p->config().texture, "star.png");
    // The test writes no star.png, and still nothing is logged: creating the emitter only takes
    // down the texture's name.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(Particles, AMissingKeyIsReportedByNameAndKeepsItsDefault)
{
    dir.write("Tool.plist", emitterFile("", "speed"));
    auto p = ParticleSystem::createFromFile(context(), "Tool.plist");
    // Compared with a default-built config instead of a number, so the test holds when the default
    // changes.
    EXPECT_EQ(p->config().speed, ParticleConfig{}.speed);
    const auto warnings = logged(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Tool.plist"), std::string::npos);
    EXPECT_NE(warnings[0].find("speed"), std::string::npos);
}

TEST_F(Particles, AMissingFileGivesAnErrorAndAnEmitterThatEmitsNothing)
{
    auto p = ParticleSystem::createFromFile(context(), "Absent.plist");
    scene->addChild(p);
    frames(60);
    EXPECT_EQ(p->particleCount(), 0u);
    EXPECT_EQ(logged(LogLevel::Error, {"Absent.plist"}).size(), 1u);
}

TEST_F(Particles, EmitsOnTheGameClockForItsDurationThenRemovesItselfWhenAsked)
{
    dir.write("Phase.plist", emitterFile(""));
    auto p = ParticleSystem::createFromFile(context(), "Phase.plist");
    p->setAutoRemoveOnFinish(true);
    scene->addChild(p);
    // A paused director must hold the emitter back too: sixty frames pass and none of its half
    // second is used up.
    director().pause();
    frames(60);
    EXPECT_EQ(p->particleCount(), 0u);
    director().resume();
    frames(30);
    // Half a second at 50 a second is 25; the range from 21 to 26 leaves room for how emission
    // falls on frames.
    EXPECT_TRUE(p->particleCount() > 20 && p->particleCount() <= 26) << p->particleCount();
    EXPECT_FALSE(p->isActive());
    frames(30);
    // Emission has ended, but particles born near its end have not lived their full second, so the
    // emitter must stay in the scene to draw them.
    EXPECT_GT(p->particleCount(), 0u);
    EXPECT_EQ(p->parent(), scene.get());
    // The last particles are born at about 0.5 seconds and die at about 1.5, which is frame 90;
    // this brings the count to 91.
    frames(31);
    EXPECT_EQ(p->particleCount(), 0u);
    EXPECT_EQ(p->parent(), nullptr);
}

// A number no effect of the game needs is an error for the whole file: one line naming the
// file and the key, and an emitter that never emits (nor converts the number to an int).
TEST_F(Particles, ANumberOutOfItsRangeGivesOneLineAndNoParticlesForThatFile)
{
    // The values fail in different ways: 1e8 would fit an int but is far too many particles, while
    // 1e10 and 1e30 would not fit at all. 3e38 is still a finite float, so a check for infinity
    // alone would let it through.
    const std::pair<const char*, const char*> cases[] = {
        {"maxParticles", "1e10"}, {"maxParticles", "1e8"}, {"maxParticles", "-5"}, {"maxParticles", "1e30"},
        {"blendFuncSource", "-1e38"}, {"blendFuncDestination", "3"}, {"particleLifespan", "1e30"},
        {"speed", "3e38"}, {"gravityy", "-1e20"}, {"startColorRed", "1e9"}, {"duration", "-2"},
    };
    int n = 0;
    for (const auto& [key, value] : cases) {
        logLines.clear();
        // A file of its own each: a refused file is not read again.
        const std::string file = "Bad" + std::to_string(++n) + ".plist";
        // A colour key cannot be skipped, so startColorRed stands twice in its file, first as 0.5
        // and then as 1e9, and the later value must be the one judged.
        dir.write(file, emitterFile(std::string("<key>") + key + "</key><real>" + value + "</real>", key));
        auto p = ParticleSystem::createFromFile(context(), file);
        scene->addChild(p);
        frames(30);
        EXPECT_EQ(p->particleCount(), 0u) << key << " " << value;
        EXPECT_FALSE(p->isActive()) << key;
        const auto errors = logged(LogLevel::Error, {file, key});
        EXPECT_EQ(errors.size(), 1u) << key << " " << value;
        // Counts lines of every level, so a warning beside the one error would fail too.
        EXPECT_EQ(logLines.size(), 1u) << key;
        p->removeFromParent();
    }
}

TEST_F(Particles, ARefusedFileIsNotReadAgainNorReportedAgain)
{
    // Out of range, and with every other key missing: many lines at its first reading.
    dir.write("Bad.plist", "<plist><dict><key>maxParticles</key><real>1e30</real></dict></plist>");
    EXPECT_FALSE(ParticleSystem::createFromFile(context(), "Bad.plist")->isActive());
    const std::size_t first = logLines.size();
    EXPECT_GT(first, 1u);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(ParticleSystem::createFromFile(context(), "Bad.plist")->isActive());
    EXPECT_EQ(logLines.size(), first);
}

TEST_F(Particles, AFileIsReadOnceHoweverManyEffectsItStarts)
{
    // Leaving out speed makes the first reading log a warning. Without it the last check would
    // compare zero with zero and could not show a repeated warning.
    dir.write("Phase.plist", emitterFile("", "speed"));
    EXPECT_EQ(ParticleSystem::createFromFile(context(), "Phase.plist")->config().totalParticles, 50);
    const std::size_t first = logLines.size();
    // With the file gone, a second reading could only fail, so the active emitters below must come
    // from the remembered settings.
    std::filesystem::remove(dir.file("Phase.plist"));
    for (int i = 0; i < 3; ++i) {
        auto p = ParticleSystem::createFromFile(context(), "Phase.plist");
        EXPECT_TRUE(p->isActive());
        EXPECT_EQ(p->config().totalParticles, 50);
    }
    EXPECT_EQ(logLines.size(), first) << "neither read nor warned about again";
}

TEST_F(Particles, AParticleFileThatIsNoSmallFileIsNotReadAtAll)
{
    // The device never reaches an end of file, so code that read it to the end would hang here
    // instead of failing.
    std::filesystem::create_symlink("/dev/zero", dir.file("Zeros.plist"));
    auto p = ParticleSystem::createFromFile(context(), "Zeros.plist");
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(logged(LogLevel::Error, {"Zeros.plist"}).size(), 1u);
}

TEST_F(Particles, TheLargestCountsAndEveryBlendFactorAreAccepted)
{
    // Only maxParticles is skipped, so blendFuncDestination stands twice, as 1 and then as 771;
    // the check below shows that the later one counts and that an integer tag is read like a real
    // one.
    dir.write("Big.plist", emitterFile("<key>maxParticles</key><real>10000</real><key>blendFuncDestination</key>"
                                       "<integer>771</integer>", "maxParticles"));
    auto p = ParticleSystem::createFromFile(context(), "Big.plist");
    EXPECT_EQ(p->config().totalParticles, 10000);
    EXPECT_EQ(p->config().blend.dst, BlendFactor::OneMinusSrcAlpha);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(Particles, ParticlesStartAtTheEmittersWorldPosition)
{
    dir.write("Phase.plist", emitterFile(""));
    auto holder = node();
    holder->setPosition(100, 50);
    auto p = ParticleSystem::createFromFile(context(), "Phase.plist");
    p->setPosition(10, 20);
    holder->addChild(p);
    frames(3);
    DrawList list;
    director().buildDrawList(list);
    ASSERT_FALSE(list.vertices().empty());
    float x = 0, y = 0;
    for (const auto& v : list.vertices()) {
        x += v.x;
        y += v.y;
    }
    const float n = float(list.vertices().size());
    // The parent at (100, 50) and the emitter at (10, 20) add up to (110, 70). In three frames at
    // 100 a second a particle rises at most about 5, so the mean height stays between 70 and 80.
    EXPECT_NEAR(x / n, 110, 5);
    EXPECT_GT(y / n, 70);
    EXPECT_LT(y / n, 80);
}

TEST_F(Particles, ATurnedEmitterSendsItsParticlesTheWayItPoints)
{
    // Rising smoke turned upside down pours downwards; a squeezed parent keeps the speed.
    auto holder = node();
    holder->setScale(0.8f, 1.0f);
    auto smoke = ParticleSystem::createSmoke(context());
    smoke->config().angleVar = 0;
    smoke->config().posVar = {};
    smoke->setSpeed(300);
    smoke->setSpeedVar(0);
    smoke->setPosition(200, 400);
    smoke->setRotation(180);
    holder->addChild(smoke);
    frames(31);
    DrawList list;
    director().buildDrawList(list);
    ASSERT_FALSE(list.vertices().empty());
    // Starts above any vertex, so the first one replaces it.
    float lowest = 1e9f, x = 0;
    for (const auto& v : list.vertices()) {
        lowest = std::min(lowest, v.y);
        x += v.x;
    }
    // At 300 a second, half a second covers about 150, down to a height near 250; the limit of 280
    // leaves some room.
    EXPECT_LT(lowest, 400 - 120) << "half a second at 300 a second, downwards";
    // The parent's horizontal scale moves the emitter from 200 to 200 × 0.8 = 160, while its
    // height stays at 400.
    EXPECT_NEAR(x / float(list.vertices().size()), 160, 1);
}

TEST_F(Particles, PresetsCanBeAdjustedBeforeTheyRun)
{
    auto rain = ParticleSystem::createRain(context());
    auto smoke = ParticleSystem::createSmoke(context());
    EXPECT_LT(rain->config().angle, 0) << "rain falls";
    EXPECT_GT(smoke->config().angle, 0) << "smoke rises";
    rain->setEmissionRate(60);
    // A life of ten seconds outlasts the sixty frames, so no particle dies and the count equals
    // the number emitted.
    rain->setLife(10);
    scene->addChild(rain);
    frames(60);
    EXPECT_NEAR(double(rain->particleCount()), 60, 1);
}

TEST_F(Particles, RainTurnedThirtyDegreesFallsDownAndToTheLeft)
{
    // Rain falls straight down; turned 30 degrees clockwise it falls down and to the left.
    const float turns[] = {0, 30};
    for (const float turn : turns) {
        auto rain = ParticleSystem::createRain(context());
        // Without spread, speed differences or gravity, the particles keep to one straight
        // direction, which can then be measured as an angle.
        rain->config().angleVar = 0;
        rain->config().speedVar = 0;
        rain->config().gravity = {};
        rain->setEmissionRate(60);
        rain->setRotation(turn);
        rain->setPosition(500, 500);
        scene->addChild(rain);
        frames(30);
        DrawList list;
        director().buildDrawList(list);
        ASSERT_FALSE(list.vertices().empty());
        float x = 0, y = 0;
        for (const auto& v : list.vertices()) {
            x += v.x - 500;
            y += v.y - 500;
        }
        // Both signs are turned so that straight down is 0 and left of it is positive: an offset
        // of (-50, -86.6) gives atan2(50, 86.6), or 30 degrees. Sums serve as well as means, as
        // only their ratio matters.
        const float slant = std::atan2(-x, -y) * 180 / std::numbers::pi_v<float>;
        EXPECT_NEAR(slant, turn, 0.5f) << "turned by " << turn;
        rain->removeFromParent();
    }
}

}  // namespace
}  // namespace engine_test
