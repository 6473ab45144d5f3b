#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "engine/Context.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/TextureCache.h"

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
        if (!(v >= lo && v <= hi)) refuse(key, v, "is out of range (" + text(lo) + " to " + text(hi) + ")");
        return v;
    }
    BlendFactor blend(const std::string& key, BlendFactor fallback)
    {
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
        std::snprintf(out, sizeof out, "%g", double(v));
        return out;
    }
    void refuse(const std::string& key, float v, const std::string& why)
    {
        if (bad_.empty()) bad_ = key + " = " + text(v) + " " + why;
    }

    static constexpr BlendFactor kFactors[] = {
        BlendFactor::Zero, BlendFactor::One, BlendFactor::SrcColor, BlendFactor::OneMinusSrcColor,
        BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, BlendFactor::DstAlpha, BlendFactor::OneMinusDstAlpha,
        BlendFactor::DstColor, BlendFactor::OneMinusDstColor,
    };
    const PropertyList& list_;
    std::string bad_;
};

// The emitter a file describes, or nothing (after one error line) when a number is out of range.
std::optional<ParticleConfig> fromPropertyList(const PropertyList& p, const std::string& file, Log& log)
{
    ParticleConfig c;
    RangedReader n(p);
    c.totalParticles = int(n("maxParticles", float(c.totalParticles), 0, kMostParticles));
    c.duration = n("duration", c.duration, -1, kLongest);
    c.angle = n("angle", c.angle, -kLargestAngle, kLargestAngle);
    c.angleVar = n("angleVariance", c.angleVar, -kLargestAngle, kLargestAngle);
    c.speed = n("speed", c.speed, -kFarthest, kFarthest);
    c.speedVar = n("speedVariance", c.speedVar, -kFarthest, kFarthest);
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
    c.gravity = {n("gravityx", 0, -kFarthest, kFarthest), n("gravityy", 0, -kFarthest, kFarthest)};
    c.posVar = {n("sourcePositionVariancex", 0, -kFarthest, kFarthest),
                n("sourcePositionVariancey", 0, -kFarthest, kFarthest)};
    c.radialAccel = n("radialAcceleration", 0, -kFarthest, kFarthest);
    c.radialAccelVar = n("radialAccelVariance", 0, -kFarthest, kFarthest);
    c.tangentialAccel = n("tangentialAcceleration", 0, -kFarthest, kFarthest);
    c.tangentialAccelVar = n("tangentialAccelVariance", 0, -kFarthest, kFarthest);
    c.blend.src = n.blend("blendFuncSource", c.blend.src);
    c.blend.dst = n.blend("blendFuncDestination", c.blend.dst);
    c.texture = p.text("textureFileName", "");
    if (!n.problem().empty()) {
        log.error("particle file " + file + ": " + n.problem() + "; no particles from it");
        return std::nullopt;
    }
    return c;
}
}  // namespace

ParticleSystem::ParticleSystem(Context& context) : Node(context), random_(context.takeSeed()) {}

Ref<ParticleSystem> ParticleSystem::create(Context& context, const ParticleConfig& config)
{
    Ref<ParticleSystem> system(new ParticleSystem(context));
    system->config_ = config;
    return system;
}

Ref<ParticleSystem> ParticleSystem::createFromFile(Context& context, const std::string& plist)
{
    const std::string path = context.files.asset(plist);
    auto list = PropertyList::load(path, context.logger());
    auto config = list ? fromPropertyList(*list, path, context.logger()) : std::nullopt;
    Ref<ParticleSystem> system(new ParticleSystem(context));
    if (config) system->config_ = *config;
    else system->active_ = false;  // an unreadable file gives a silent, empty emitter
    system->setName(plist);
    return system;
}

Ref<ParticleSystem> ParticleSystem::createRain(Context& context)
{
    ParticleConfig c;
    c.totalParticles = 1000;
    c.angle = -90;
    c.angleVar = 5;
    c.speed = 130;
    c.speedVar = 30;
    c.gravity = {10, -10};
    c.life = 4.5f;
    c.startSize = 4;
    c.startSizeVar = 2;
    c.startColor = {0.7f, 0.8f, 1.0f, 1.0f};
    c.startColorVar = {0, 0, 0.2f, 0.1f};
    c.endColor = {0.7f, 0.8f, 1.0f, 0.5f};
    c.emissionRate = 20;
    c.blend = BlendFunc::alpha();
    c.texture = "particle_soft.png";
    return create(context, c);
}

Ref<ParticleSystem> ParticleSystem::createSmoke(Context& context)
{
    ParticleConfig c;
    c.totalParticles = 200;
    c.angle = 90;
    c.angleVar = 5;
    c.speed = 25;
    c.speedVar = 10;
    c.posVar = {20, 0};
    c.life = 4;
    c.lifeVar = 1;
    c.startSize = 60;
    c.startSizeVar = 10;
    c.startColor = {0.8f, 0.8f, 0.8f, 1.0f};
    c.startColorVar = {0.02f, 0.02f, 0.02f, 0};
    c.endColor = {0.1f, 0.1f, 0.1f, 1.0f};
    c.blend = BlendFunc::alpha();
    c.texture = "particle_soft.png";
    return create(context, c);
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate([this](float dt) { simulate(dt); });
}

void ParticleSystem::resetSystem()
{
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::emit()
{
    const ParticleConfig& c = config_;
    Particle p{};
    p.timeToLive = std::max(0.0f, spread(c.life, c.lifeVar));
    const AffineTransform world = nodeToWorldTransform();
    const Vec2 origin = world.apply(anchorPointInPoints());
    p.origin = origin;
    p.pos = origin + Vec2(c.posVar.x * random_.range(-1, 1), c.posVar.y * random_.range(-1, 1));
    const float a = spread(c.angle, c.angleVar) * std::numbers::pi_v<float> / 180;
    const float speed = spread(c.speed, c.speedVar);
    // The angle is the emitter's own: a turned emitter sends its particles the way it points.
    const Vec2 heading = world.applyVector({std::cos(a), std::sin(a)});
    const float length = heading.length();
    p.dir = (length > 0 ? heading / length : Vec2(std::cos(a), std::sin(a))) * speed;
    p.radialAccel = spread(c.radialAccel, c.radialAccelVar);
    p.tangentialAccel = spread(c.tangentialAccel, c.tangentialAccelVar);
    p.size = std::max(0.0f, spread(c.startSize, c.startSizeVar));
    const float endSize = c.endSize < 0 ? p.size : std::max(0.0f, spread(c.endSize, c.endSizeVar));
    const float life = std::max(p.timeToLive, 1e-4f);
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = spread(c.startSpin, c.startSpinVar);
    p.deltaRotation = (spread(c.endSpin, c.endSpinVar) - p.rotation) / life;
    p.color = spreadColor(c.startColor, c.startColorVar);
    const ColorF end = spreadColor(c.endColor, c.endColorVar);
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};
    particles_.push_back(p);
}

ColorF ParticleSystem::spreadColor(const ColorF& base, const ColorF& var)
{
    auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    // Braces fix the order of the draws: red, green, blue, alpha.
    return {clamp01(spread(base.r, var.r)), clamp01(spread(base.g, var.g)), clamp01(spread(base.b, var.b)),
            clamp01(spread(base.a, var.a))};
}

void ParticleSystem::simulate(float dt)
{
    const ParticleConfig& c = config_;
    if (active_) {
        const float rate = c.emissionRate > 0 ? c.emissionRate : float(c.totalParticles) / std::max(c.life, 1e-3f);
        emitCounter_ += dt;
        const float interval = 1.0f / rate;
        while (emitCounter_ > interval && int(particles_.size()) < c.totalParticles) {
            emit();
            emitCounter_ -= interval;
        }
        if (int(particles_.size()) >= c.totalParticles) emitCounter_ = 0;
        elapsed_ += dt;
        if (c.duration >= 0 && elapsed_ >= c.duration) active_ = false;
    }
    for (auto& p : particles_) {
        p.timeToLive -= dt;
        const Vec2 away = p.pos - p.origin;
        const float distance = away.length();
        const Vec2 radial = distance > 0 ? away / distance : Vec2{};
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 accel = c.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        p.dir += accel * dt;
        p.pos += p.dir * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
    if (autoRemove_ && !active_ && particles_.empty()) {
        Ref<Node> keep(this);
        removeFromParent();
    }
}

void ParticleSystem::draw(DrawList& list, const AffineTransform&, std::uint8_t opacity)
{
    if (particles_.empty() || opacity == 0) return;
    TextureSource tex;
    if (!config_.texture.empty()) {
        const ImageInfo& image = context().images().info(config_.texture);
        if (image.ok) tex = TextureSource::of(image);
    }
    // Written straight into the frame's list: no vertex buffer of the system's own to copy.
    Vertex* out = list.appendTriangles(tex, config_.blend, globalZOrder(), particles_.size() * 6);
    for (const auto& p : particles_) {
        auto byte = [](float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255); };
        const Color4B col{byte(p.color.r), byte(p.color.g), byte(p.color.b), std::uint8_t(byte(p.color.a) * opacity / 255)};
        const float h = p.size / 2;
        const float r = -p.rotation * std::numbers::pi_v<float> / 180;
        const float cr = std::cos(r) * h, sr = std::sin(r) * h;
        const Vertex bl{p.pos.x - cr + sr, p.pos.y - sr - cr, 0, 1, col};
        const Vertex br{p.pos.x + cr + sr, p.pos.y + sr - cr, 1, 1, col};
        const Vertex tl{p.pos.x - cr - sr, p.pos.y - sr + cr, 0, 0, col};
        const Vertex tr{p.pos.x + cr - sr, p.pos.y + sr + cr, 1, 0, col};
        *out++ = bl;
        *out++ = br;
        *out++ = tl;
        *out++ = tl;
        *out++ = br;
        *out++ = tr;
    }
}

}  // namespace engine
