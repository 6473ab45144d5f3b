/*
 * Maps the elapsed share of an action, 0 to 1, to the share of progress to show. The functions
 * keep no state and do not clamp their input. InOut curves run an In shape up to t = 0.5 and an
 * Out shape after it, each at half size. Back and elastic curves leave the 0 to 1 range on the
 * way, so whatever takes the value has to cope with that.
 */
#include "engine/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
}  // namespace

float linear(float t) { return t; }
float quadIn(float t) { return t * t; }
float quadOut(float t) { return -t * (t - 2); }
float quadInOut(float t)
{
    t *= 2;
    if (t < 1) return 0.5f * t * t;
    --t;
    // For t = 0.75 the shifted t is 0.5, which gives 0.875.
    return -0.5f * (t * (t - 2) - 1);
}

float powIn(float t, float rate) { return std::pow(t, rate); }
float powOut(float t, float rate) { return std::pow(t, 1 / rate); }
float powInOut(float t, float rate)
{
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float sineIn(float t) { return -std::cos(t * kPi / 2) + 1; }
float sineOut(float t) { return std::sin(t * kPi / 2); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1); }

// At t = 0 the power is still about 0.001, so the exact 0 is a case of its own; expoOut does the
// same at its end.
float expoIn(float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
float expoOut(float t) { return t == 1 ? 1 : -std::pow(2.0f, -10 * t) + 1; }
float expoInOut(float t)
{
    if (t == 0 || t == 1) return t;
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 10 * (t * 2 - 1));
    return 0.5f * (-std::pow(2.0f, -10 * (t * 2 - 1)) + 2);
}

float backIn(float t) { return t * t * ((kBack + 1) * t - kBack); }
float backOut(float t)
{
    t -= 1;
    return t * t * ((kBack + 1) * t + kBack) + 1;
}
float backInOut(float t)
{
    // Halving the curve would halve its dip below 0 too; the larger s keeps it at about 0.1, as in
    // backIn.
    const float s = kBack * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

// Four parabolas that meet at height 1. As 7.5625 is 2.75 squared, the first gets there at t = 1 /
// 2.75; the later ones sink to 0.75, 0.9375 and 0.984375 in between.
float bounceOut(float t)
{
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float bounceIn(float t) { return 1 - bounceOut(1 - t); }
float bounceInOut(float t)
{
    if (t < 0.5f) return bounceIn(t * 2) * 0.5f;
    return bounceOut(t * 2 - 1) * 0.5f + 0.5f;
}

float elasticIn(float t, float period)
{
    if (t == 0 || t == 1) return t;
    // A quarter period of shift puts the sine at -1 when the shifted t is 0, so the curve runs
    // into 1. The period is a divisor and must not be 0.
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
}

float elasticOut(float t, float period)
{
    if (t == 0 || t == 1) return t;
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
}

float elasticInOut(float t, float period)
{
    if (t == 0 || t == 1) return t;
    t *= 2;
    const float s = period / 4;
    // Both halves meet here: at t = 0 the second formula gives 0.5.
    t -= 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) * 0.5f + 1;
}

}  // namespace engine::easing
