/*
 * Provides the canvas arithmetic and the small sprite, sound and sparkle steps that scenes are
 * built from. The helpers keep no state: each one works through the context it is given or the one
 * its parent node carries.
 */
#include "game/shell/SceneHelpers.h"

#include "engine/Audio.h"
#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

namespace game {

engine::Size designSizeFor(engine::Size window)
{
    // A square window counts as upright and gets 768 × 1024.
    return window.width > window.height ? engine::Size(1024, 768) : engine::Size(768, 1024);
}

engine::Size designSize(const engine::Context& ctx)
{
    // A canvas size passes through the mapping unchanged; without a director the wide canvas is
    // assumed.
    return designSizeFor(ctx.director ? ctx.director->winSize() : engine::Size(1024, 768));
}

engine::Vec2 designCenter(const engine::Context& ctx)
{
    const engine::Size s = designSize(ctx);
    return {float(int(s.width) / 2), float(int(s.height) / 2)};
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& image, engine::Vec2 position, int z,
                             float scaleX, float scaleY)
{
    auto sprite = engine::Sprite::create(parent->context(), image);
    parent->addChild(sprite, z);
    sprite->setPosition(position);
    sprite->setScale(scaleX, scaleY);
    // The returned pointer owns nothing: the parent's reference keeps the sprite alive, so it must
    // not be used after the sprite is removed.
    return sprite.get();
}

unsigned playSound(engine::Context& ctx, const std::string& file)
{
    return ctx.sound().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void TapButton(engine::Context& ctx) { playSound(ctx, "TapButton53.mp3"); }

void TapItem(engine::Context& ctx) { playSound(ctx, "TapButton49.mp3"); }

void setParticle(engine::Node* parent, engine::Vec2 position, bool completion)
{
    engine::Context& ctx = parent->context();
    // The sound plays at once, through the same context that loads the particles.
    playSound(ctx, completion ? "Sparkle104.mp3" : "Sparkle107.mp3");
    auto particles = engine::ParticleSystem::createFromFile(
        ctx, completion ? "PhaseCompleteParticle.plist" : "ToolCompleteParticle.plist");
    parent->addChild(particles, 1000);
    particles->setPosition(position);
}

std::uint32_t random32(engine::Context& ctx) { return ctx.rng().next(); }

double randomFraction(engine::Context& ctx) { return ctx.rng().fraction(); }

float randomRange(engine::Context& ctx, float lo, float hi) { return ctx.rng().range(lo, hi); }

}  // namespace game
