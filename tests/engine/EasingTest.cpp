// Easing curves against values worked out by hand from Penner's equations (b = 0, c = 1,
// d = 1), their end points, and the symmetry of the in-out forms.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Easing.h"

namespace engine_test {
namespace {

namespace easing = engine::easing;

// One input with its expected output. The curve takes a single argument, so curves with a further
// parameter are wrapped to fit.
struct CurveCase {
    const char* name;
    std::function<float(float)> curve;
    float t;
    float expected;
};

// The test framework finds this function by argument-dependent lookup, so it must stay in the
// namespace of the type. Without it a failure would print the case as raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name << "(" << c.t << ")"; }

// These wrappers fix the second argument, the period, so that the elastic curves fit the
// one-argument signature of the tables.
float elasticIn03(float t) { return easing::elasticIn(t, 0.3f); }
float elasticOut03(float t) { return easing::elasticOut(t, 0.3f); }
float elasticInOut03(float t) { return easing::elasticInOut(t, 0.3f); }
// With period 1 the quarter-period shift is 0.25, so at t = 0.5 the sine is sin(0.25 * 2 pi) = 1
// and the result is 1 + 2^-5 = 1.03125.
float elasticOut1(float t) { return easing::elasticOut(t, 1.0f); }
float elasticIn1(float t) { return easing::elasticIn(t, 1.0f); }
float elasticInOut1(float t) { return easing::elasticInOut(t, 1.0f); }

// Inputs are chosen to give values that can be checked by hand. expoIn at 0.5 is 2^(10 * -0.5) =
// 0.03125. bounceOut at 0.5 falls in the second arc: 7.5625 * (0.5 - 6/11)^2 + 0.75 = 0.765625.
// powOut2 at 0.25 is the square root, 0.5; a mirrored powIn would give 0.4375. An in-out form in
// its first half is half of the in form at 2t, so elasticInOut at 0.25 is -0.015625 / 2.
const std::vector<CurveCase> kValues = {
    {"linear", easing::linear, 0.3f, 0.3f},
    {"quadIn", easing::quadIn, 0.5f, 0.25f},
    {"quadOut", easing::quadOut, 0.5f, 0.75f},
    {"quadInOut", easing::quadInOut, 0.25f, 0.125f},
    {"quadInOut", easing::quadInOut, 0.75f, 0.875f},
    {"powIn3", [](float t) { return easing::powIn(t, 3); }, 0.5f, 0.125f},
    {"powOut2", [](float t) { return easing::powOut(t, 2); }, 0.25f, 0.5f},
    {"powInOut3", [](float t) { return easing::powInOut(t, 3); }, 0.25f, 0.0625f},
    {"sineIn", easing::sineIn, 0.5f, 1 - std::sqrt(0.5f)},
    {"sineOut", easing::sineOut, 0.5f, std::sqrt(0.5f)},
    {"sineInOut", easing::sineInOut, 0.25f, 0.5f - 0.5f * std::sqrt(0.5f)},
    {"expoIn", easing::expoIn, 0.5f, 0.03125f},
    {"expoOut", easing::expoOut, 0.5f, 0.96875f},
    {"expoInOut", easing::expoInOut, 0.25f, 0.015625f},
    {"backIn", easing::backIn, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
    {"backOut", easing::backOut, 0.5f, 1 + 0.25f * (-2.70158f * 0.5f + 1.70158f)},
    {"bounceOut", easing::bounceOut, 0.5f, 0.765625f},
    {"bounceOut", easing::bounceOut, 0.2f, 7.5625f * 0.04f},
    {"bounceIn", easing::bounceIn, 0.5f, 0.234375f},
    {"elasticOut", elasticOut03, 0.5f, 1.015625f},
    {"elasticIn", elasticIn03, 0.5f, -0.015625f},
    {"elasticInOut", elasticInOut03, 0.25f, -0.0078125f},
    {"elasticInOut", elasticInOut03, 0.75f, 1.0078125f},
    {"elasticOutPeriod1", elasticOut1, 0.5f, 1.03125f},
    {"elasticInPeriod1", elasticIn1, 0.5f, -0.03125f},
    {"elasticInPeriod1", elasticIn1, 0.75f, -std::pow(2.0f, -2.5f) * std::sin(-0.5f * 6.2831853f)},
    {"elasticInOutPeriod1", elasticInOut1, 0.25f, -0.015625f},
};

class EasingValue : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EasingValue, MatchesPennersEquation)
{
    const CurveCase& c = GetParam();
    // The tolerance leaves room for a few single-precision rounding steps near 1, and for no more
    // than that.
    EXPECT_NEAR(c.curve(c.t), c.expected, 2e-6);
}

// Some names occur twice in the table, such as quadInOut, so they can't serve as test names; the
// framework numbers the cases instead.
INSTANTIATE_TEST_SUITE_P(Engine, EasingValue, ::testing::ValuesIn(kValues));

struct NamedCurve {
    const char* name;
    std::function<float(float)> curve;
    bool symmetric;  // inOut(t) + inOut(1 - t) == 1
};

void PrintTo(const NamedCurve& c, std::ostream* os) { *os << c.name; }

// Each name becomes part of a test name, so it must be unique here and made of letters, digits or
// underscores.
const std::vector<NamedCurve> kCurves = {
    {"linear", easing::linear, true},        {"quadIn", easing::quadIn, false},
    {"quadOut", easing::quadOut, false},     {"quadInOut", easing::quadInOut, true},
    {"sineIn", easing::sineIn, false},       {"sineOut", easing::sineOut, false},
    {"sineInOut", easing::sineInOut, true},  {"expoIn", easing::expoIn, false},
    {"expoOut", easing::expoOut, false},     {"expoInOut", easing::expoInOut, true},
    {"backIn", easing::backIn, false},       {"backOut", easing::backOut, false},
    {"backInOut", easing::backInOut, true},  {"bounceIn", easing::bounceIn, false},
    {"bounceOut", easing::bounceOut, false}, {"bounceInOut", easing::bounceInOut, true},
    {"elasticIn", elasticIn03, false},       {"elasticOut", elasticOut03, false},
    {"elasticInOut", elasticInOut03, true},  {"elasticInOutPeriod1", elasticInOut1, true},
};

class EasingCurve : public ::testing::TestWithParam<NamedCurve> {};

TEST_P(EasingCurve, StartsAtZeroAndEndsAtOne)
{
    // The bare exponential formula gives 2^-10, about 0.001, at t = 0. That fails this tolerance,
    // so such curves have to treat their end points specially.
    EXPECT_NEAR(GetParam().curve(0), 0, 1e-6);
    EXPECT_NEAR(GetParam().curve(1), 1, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Engine, EasingCurve, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Easing, InOutFormsArePointSymmetric)
{
    for (const NamedCurve& c : kCurves) {
        if (!c.symmetric) continue;
        // Each t lies below 0.5, so t and 1 - t fall in different halves and both branches of an
        // in-out curve are compared.
        for (float t : {0.1f, 0.2f, 0.3f, 0.45f})
            EXPECT_NEAR(c.curve(t) + c.curve(1 - t), 1, 1e-5) << c.name << ", t = " << t;
    }
}

TEST(Easing, InAndOutMirrorEachOther)
{
    // Pairs for which in(t) = 1 - out(1 - t). For quad at 0.1 that is 0.01 = 1 - 0.99. The pow
    // curves can't join, because powOut is a root and not the mirror of powIn.
    const std::vector<std::pair<std::function<float(float)>, std::function<float(float)>>> pairs = {
        {easing::quadIn, easing::quadOut},   {easing::sineIn, easing::sineOut},
        {easing::expoIn, easing::expoOut},   {easing::backIn, easing::backOut},
        {easing::bounceIn, easing::bounceOut}, {elasticIn03, elasticOut03},
    };
    for (const auto& [in, out] : pairs)
        for (float t : {0.1f, 0.35f, 0.6f, 0.9f}) EXPECT_NEAR(in(t), 1 - out(1 - t), 1e-5) << "t = " << t;
}

}  // namespace
}  // namespace engine_test
