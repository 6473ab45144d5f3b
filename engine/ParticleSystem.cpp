/*
 * Spawns, moves and draws the particles of one emitter node. Entering the scene schedules
 * simulate, which first emits what the passed time owes and then ages, moves and erases particles;
 * draw turns the survivors into two triangles each. Particles take most of their settings from
 * config_ at birth, while gravity, blend and texture are read afresh, so changing those also
 * affects living particles. Positions are kept in world space, which is why draw ignores the
 * transform it is handed.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "engine/Context.h"
#include "engine/Log.h"
#include "engine/ParticleFile.h"
#include "engine/PropertyList.h"
#include "engine/TextureCache.h"

namespace engine {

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
    // The entry stays in the map even when loading fails, holding a null pointer, so a bad file is
    // read and reported once and not for each emitter made from it.
    auto [file, fresh] = context.particleFiles.try_emplace(path);
    if (fresh) {
        auto list = PropertyList::load(path, context.logger());
        auto config = list ? ParticleFile::read(*list, path, context.logger()) : std::nullopt;
        if (config) file->second = std::make_shared<const ParticleConfig>(std::move(*config));
    }
    Ref<ParticleSystem> system(new ParticleSystem(context));
    // The settings are copied, so adjusting one emitter leaves the shared entry and its other
    // users alone.
    if (file->second) system->config_ = *file->second;
    else system->active_ = false;  // an unreadable file gives a silent, empty emitter
    system->setName(plist);
    return system;
}

Ref<ParticleSystem> ParticleSystem::createRain(Context& context)
{
    ParticleConfig c;
    c.totalParticles = 1000;
    // Angles are in degrees, counter-clockwise from the positive x axis with y upwards, so -90
    // falls straight down.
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
    // At 20 a second and 4.5 seconds of life about 90 drops live at once, well under the cap of
    // 1000.
    c.emissionRate = 20;
    c.blend = BlendFunc::alpha();
    c.texture = "particle_soft.png";
    return create(context, c);
}

Ref<ParticleSystem> ParticleSystem::createSmoke(Context& context)
{
    // No emission rate is set, so it follows from the cap and the life: 200 / 4 = 50 puffs a
    // second.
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

// Living particles vanish at once here, whereas stopSystem lets them live out their time. It also
// restarts an emitter whose duration has run out.
void ParticleSystem::resetSystem()
{
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Fixes a particle's whole course at birth: each delta is a change per second that takes the start
// value to the end value over its life.
void ParticleSystem::emit()
{
    const ParticleConfig& c = config_;
    Particle p{};
    // A variation larger than the life could go below zero; a particle born with 0 is erased in
    // the same simulate step.
    p.timeToLive = std::max(0.0f, spread(c.life, c.lifeVar));
    const AffineTransform world = nodeToWorldTransform();
    const Vec2 origin = world.apply(anchorPointInPoints());
    p.origin = origin;
    p.pos = origin + Vec2(c.posVar.x * random_.range(-1, 1), c.posVar.y * random_.range(-1, 1));
    const float a = spread(c.angle, c.angleVar) * std::numbers::pi_v<float> / 180;
    const float speed = spread(c.speed, c.speedVar);
    // The angle is the emitter's own: a turned emitter sends its particles the way it points.
    const Vec2 heading = world.applyVector({std::cos(a), std::sin(a)});
    // Normalising keeps the emitter's scale out of the speed. A transform that flattens the
    // heading to zero falls back to the unturned angle instead of dividing by zero.
    const float length = heading.length();
    p.dir = (length > 0 ? heading / length : Vec2(std::cos(a), std::sin(a))) * speed;
    p.radialAccel = spread(c.radialAccel, c.radialAccelVar);
    p.tangentialAccel = spread(c.tangentialAccel, c.tangentialAccelVar);
    p.size = std::max(0.0f, spread(c.startSize, c.startSizeVar));
    // A negative end size reuses this particle's own varied start size, so its size stays
    // constant.
    const float endSize = c.endSize < 0 ? p.size : std::max(0.0f, spread(c.endSize, c.endSizeVar));
    // The floor keeps the divisions below finite when the life is 0. For example, size 10
    // shrinking to 0 over 2 seconds gives a delta of -5 a second.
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

// Clamping follows the variation: a base blue of 1.0 varied by 0.2 spans 0.8 to 1.2, so about half
// the draws end at exactly 1.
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
        // Time left over carries to the next step: at 50 a second the interval is 0.02, so a step
        // of 0.05 emits two particles and keeps 0.01.
        emitCounter_ += dt;
        const float interval = 1.0f / rate;
        while (emitCounter_ > interval && int(particles_.size()) < c.totalParticles) {
            emit();
            emitCounter_ -= interval;
        }
        // A full system drops the time it owes; otherwise the backlog would burst out as soon as
        // particles died.
        if (int(particles_.size()) >= c.totalParticles) emitCounter_ = 0;
        elapsed_ += dt;
        // Tested after emitting, so even a duration of 0 gets one step of emission. A negative
        // duration never ends.
        if (c.duration >= 0 && elapsed_ >= c.duration) active_ = false;
    }
    for (auto& p : particles_) {
        p.timeToLive -= dt;
        const Vec2 away = p.pos - p.origin;
        const float distance = away.length();
        // A particle still on its origin has no outward direction, so both pushes are zero for it.
        const Vec2 radial = distance > 0 ? away / distance : Vec2{};
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 accel = c.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        // Velocity changes before position, so the move below already uses the new velocity.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        // Colours may drift slightly outside 0 to 1 here; draw clamps them when it converts to
        // bytes.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
    if (autoRemove_ && !active_ && particles_.empty()) {
        // Leaving the parent may release the last reference to this emitter; keep holds it alive
        // until the block ends, so nothing after the block may touch a member.
        Ref<Node> keep(this);
        removeFromParent();
    }
}

void ParticleSystem::draw(DrawList& list, const AffineTransform&, std::uint8_t opacity)
{
    if (particles_.empty() || opacity == 0) return;
    TextureSource tex;
    if (!config_.texture.empty()) {
        // An image that is not ok leaves the default source, the same as having no texture name.
        const ImageInfo& image = context().images().info(config_.texture);
        if (image.ok) tex = TextureSource::of(image);
    }
    // Written straight into the frame's list: no vertex buffer of the system's own to copy.
    Vertex* out = list.appendTriangles(tex, config_.blend, globalZOrder(), particles_.size() * 6);
    for (const auto& p : particles_) {
        auto byte = [](float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255); };
        // The node's opacity scales the particle's alpha: 0.5 becomes 127, and at opacity 128 the
        // result is 127 * 128 / 255 = 63.
        const Color4B col{byte(p.color.r), byte(p.color.g), byte(p.color.b), std::uint8_t(byte(p.color.a) * opacity / 255)};
        const float h = p.size / 2;
        // The minus sign makes a positive rotation turn clockwise on a canvas whose y runs
        // upwards.
        const float r = -p.rotation * std::numbers::pi_v<float> / 180;
        // Both terms already include half the size, so the corners are plain sums: size 10
        // unrotated gives cr = 5, sr = 0 and a bottom left at (-5, -5) from the centre.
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
