#pragma once
// A particle emitter simulated on the game clock. Particles are emitted at the emitter's world
// position, in the direction its angle has once the emitter's own turn is applied, and then
// move freely, so a moving emitter leaves a trail.
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Node.h"
#include "engine/Random.h"

namespace engine {

struct ColorF {
    float r = 1, g = 1, b = 1, a = 1;
};

struct ParticleConfig {
    int totalParticles = 100;
    float duration = -1;  // seconds of emission; -1 emits for ever
    float emissionRate = 0;  // per second; 0 means totalParticles / life
    float angle = 90, angleVar = 0;
    float speed = 100, speedVar = 0;
    float life = 1, lifeVar = 0;
    float startSize = 10, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // -1 keeps the start size
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    ColorF startColor, startColorVar{0, 0, 0, 0}, endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    Vec2 gravity;
    Vec2 posVar;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    BlendFunc blend = BlendFunc::additive();
    std::string texture;  // empty draws plain coloured squares
};

class ParticleSystem : public Node {
public:
    // From a property-list file, read once per run; missing keys keep their defaults (with a
    // warning at that reading).
    static Ref<ParticleSystem> createFromFile(Context& context, const std::string& plist);
    static Ref<ParticleSystem> create(Context& context, const ParticleConfig& config);
    // Two presets whose numbers a game then adjusts.
    static Ref<ParticleSystem> createRain(Context& context);
    static Ref<ParticleSystem> createSmoke(Context& context);

    explicit ParticleSystem(Context& context);
    std::string typeName() const override { return "ParticleSystem"; }

    ParticleConfig& config() { return config_; }
    void setTotalParticles(int n) { config_.totalParticles = n; }
    void setDuration(float d) { config_.duration = d; }
    void setLife(float l) { config_.life = l; }
    void setLifeVar(float l) { config_.lifeVar = l; }
    void setSpeed(float s) { config_.speed = s; }
    void setSpeedVar(float s) { config_.speedVar = s; }
    void setPosVar(Vec2 v) { config_.posVar = v; }
    void setStartSize(float s) { config_.startSize = s; }
    void setEndSize(float s) { config_.endSize = s; }
    void setAngle(float a) { config_.angle = a; }
    void setGravity(Vec2 g) { config_.gravity = g; }
    void setEmissionRate(float r) { config_.emissionRate = r; }

    bool isActive() const { return active_; }
    void stopSystem() { active_ = false; }
    void resetSystem();
    std::size_t particleCount() const { return particles_.size(); }
    // Removes the system from its parent once emission has ended and the last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    void onEnter() override;
    void simulate(float dt);
    void draw(DrawList& list, const AffineTransform& world, std::uint8_t opacity) override;

private:
    struct Particle {
        Vec2 pos, dir;
        Vec2 origin;  // where it was emitted: radial and tangential pushes are about this point
        float radialAccel, tangentialAccel;
        float size, deltaSize;
        float rotation, deltaRotation;
        ColorF color, deltaColor;
        float timeToLive;
    };
    void emit();
    float spread(float base, float var) { return base + var * random_.range(-1.0f, 1.0f); }
    ColorF spreadColor(const ColorF& base, const ColorF& var);

    ParticleConfig config_;
    std::vector<Particle> particles_;
    Random random_;
    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    AffineTransform lastWorld_;
};

}  // namespace engine
