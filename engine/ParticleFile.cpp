/*
 * Turns the property list of a particle effect into a ParticleConfig, or refuses it as a whole.
 * read() starts from the default config and fetches each number through a RangedReader, which
 * swaps an unacceptable value for the fallback and remembers the first complaint. Reading goes on
 * to the end, and only then does read() look at the complaint, log it and return nothing.
 */
#include "engine/ParticleFile.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/PropertyList.h"

namespace engine {

namespace {
// Limits of every number a particle file gives: generous for any effect of the game, and
// far inside what the simulation and the float-to-int conversions can take.
constexpr float kMostParticles = 10000;
constexpr float kLongest = 24 * 60 * 60;  // seconds of emission or of a particle's life
constexpr float kFarthest = 1e5f;         // canvas units, or units per second (squared)
constexpr float kLargestAngle = 1e4f;     // degrees
constexpr float kLargestSize = 1e4f;
constexpr float kBrightest = 10;          // colours are clamped to 0..1 as they are drawn

// Reads numbers, remembering the first that lies outside its range.
class RangedReader {
public:
    explicit RangedReader(const PropertyList& list) : list_(list) {}

    float operator()(const std::string& key, float fallback, float lo, float hi)
    {
        const float v = list_.number(key, fallback);
        // Written as a test for being inside the range, because NaN fails both comparisons and is
        // refused. A test for being outside would let it through.
        if (v >= lo && v <= hi) return v;
        // The fallback, not the value: the caller may convert it to an integer before it
        // learns that the file is refused.
        refuse(key, v, "is out of range (" + text(lo) + " to " + text(hi) + ")");
        return fallback;
    }
    BlendFactor blend(const std::string& key, BlendFactor fallback)
    {
        // Compared as floats and without rounding, so a fraction between two factors matches
        // neither and is refused.
        const float v = list_.number(key, float(int(fallback)));
        for (BlendFactor f : kFactors)
            if (v == float(int(f))) return f;
        refuse(key, v, "is not a blend factor");
        return fallback;
    }
    // Empty when every number was in range.
    const std::string& problem() const { return bad_; }

private:
    static std::string text(float v)
    {
        char out[32];
        // %g prints at most six significant digits, so the longest result fits the buffer easily.
        std::snprintf(out, sizeof out, "%g", double(v));
        return out;
    }
    void refuse(const std::string& key, float v, const std::string& why)
    {
        // Later problems are dropped. A duration of -2 gives: duration = -2 is out of range (-1 to
        // 86400).
        if (bad_.empty()) bad_ = key + " = " + text(v) + " " + why;
    }

    // The accepted factors. A value added to BlendFactor is refused in files until it is listed
    // here as well.
    static constexpr BlendFactor kFactors[] = {
        BlendFactor::Zero, BlendFactor::One, BlendFactor::SrcColor, BlendFactor::OneMinusSrcColor,
        BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, BlendFactor::DstAlpha, BlendFactor::OneMinusDstAlpha,
        BlendFactor::DstColor, BlendFactor::OneMinusDstColor,
    };
    // Only a reference, so the list must outlive the reader.
    const PropertyList& list_;
    std::string bad_;
};

}  // namespace

std::optional<ParticleConfig> ParticleFile::read(const PropertyList& p, const std::string& file, Log& log)
{
    ParticleConfig c;
    RangedReader n(p);
    // The cast drops any fraction, so 99.9 gives 99. The range check comes first because
    // converting a float that does not fit an int is undefined.
    c.totalParticles = int(n("maxParticles", float(c.totalParticles), 0, kMostParticles));
    c.duration = n("duration", c.duration, -1, kLongest);
    c.angle = n("angle", c.angle, -kLargestAngle, kLargestAngle);
    c.angleVar = n("angleVariance", c.angleVar, -kLargestAngle, kLargestAngle);
    c.speed = n("speed", c.speed, -kFarthest, kFarthest);
    c.speedVar = n("speedVariance", c.speedVar, -kFarthest, kFarthest);
    // Lifespans and sizes may be negative here, as may the variances, so users of the config
    // cannot count on their sign.
    c.life = n("particleLifespan", c.life, -kLongest, kLongest);
    c.lifeVar = n("particleLifespanVariance", c.lifeVar, -kLongest, kLongest);
    c.startSize = n("startParticleSize", c.startSize, -kLargestSize, kLargestSize);
    c.startSizeVar = n("startParticleSizeVariance", c.startSizeVar, -kLargestSize, kLargestSize);
    c.endSize = n("finishParticleSize", c.endSize, -kLargestSize, kLargestSize);
    c.endSizeVar = n("finishParticleSizeVariance", c.endSizeVar, -kLargestSize, kLargestSize);
    c.startSpin = n("rotationStart", c.startSpin, -kLargestAngle, kLargestAngle);
    c.startSpinVar = n("rotationStartVariance", c.startSpinVar, -kLargestAngle, kLargestAngle);
    c.endSpin = n("rotationEnd", c.endSpin, -kLargestAngle, kLargestAngle);
    c.endSpinVar = n("rotationEndVariance", c.endSpinVar, -kLargestAngle, kLargestAngle);
    // Builds the four keys from the prefix, such as startColorRed. Braces evaluate from left to
    // right, so with several bad channels the first in the order red, green, blue, alpha is
    // reported.
    auto color = [&](const std::string& prefix, ColorF fallback) {
        return ColorF{n(prefix + "Red", fallback.r, -kBrightest, kBrightest),
                      n(prefix + "Green", fallback.g, -kBrightest, kBrightest),
                      n(prefix + "Blue", fallback.b, -kBrightest, kBrightest),
                      n(prefix + "Alpha", fallback.a, -kBrightest, kBrightest)};
    };
    c.startColor = color("startColor", c.startColor);
    c.startColorVar = color("startColorVariance", c.startColorVar);
    c.endColor = color("finishColor", c.endColor);
    c.endColorVar = color("finishColorVariance", c.endColorVar);
    // From here to the accelerations the fallback is a plain 0 and not the value already in the
    // config, so a default set in ParticleConfig for these fields has no effect on files.
    c.gravity = {n("gravityx", 0, -kFarthest, kFarthest), n("gravityy", 0, -kFarthest, kFarthest)};
    c.posVar = {n("sourcePositionVariancex", 0, -kFarthest, kFarthest),
                n("sourcePositionVariancey", 0, -kFarthest, kFarthest)};
    c.radialAccel = n("radialAcceleration", 0, -kFarthest, kFarthest);
    c.radialAccelVar = n("radialAccelVariance", 0, -kFarthest, kFarthest);
    c.tangentialAccel = n("tangentialAcceleration", 0, -kFarthest, kFarthest);
    c.tangentialAccelVar = n("tangentialAccelVariance", 0, -kFarthest, kFarthest);
    c.blend.src = n.blend("blendFuncSource", c.blend.src);
    c.blend.dst = n.blend("blendFuncDestination", c.blend.dst);
    // Read straight from the list, past the range checks, so a texture name never causes a refusal
    // here.
    c.texture = p.text("textureFileName", "");
    // Must stay after the last read through n, or a problem found later would go unnoticed and the
    // config would be returned with a fallback in its place.
    if (!n.problem().empty()) {
        log.error("particle file " + file + ": " + n.problem() + "; no particles from it");
        return std::nullopt;
    }
    return c;
}

}  // namespace engine
