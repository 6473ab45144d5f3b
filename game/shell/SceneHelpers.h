#pragma once
// The free helpers every screen uses: sprites, sounds, the completion sparkle, the canvas.
#include <cstdint>
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {
class Context;
class Node;
class Sprite;
}  // namespace engine

namespace game {

// The logical canvas for a window: 1024 × 768 when it is wider than high, else 768 × 1024.
engine::Size designSizeFor(engine::Size window);
// The canvas the director runs on now.
engine::Size designSize(const engine::Context& ctx);
// The canvas centre, halved as integers.
engine::Vec2 designCenter(const engine::Context& ctx);

// Creates a sprite, adds it to the parent with the z-order, then places and scales it.
engine::Sprite* createSprite(engine::Node* parent, const std::string& image, engine::Vec2 position, int z,
                             float scaleX, float scaleY);

// Plays an effect once at pitch 1, pan 0, gain 1; sound off is done by volume, not here.
unsigned playSound(engine::Context& ctx, const std::string& file);
// The sound of pressing a button.
void TapButton(engine::Context& ctx);
// The sound of picking an item.
void TapItem(engine::Context& ctx);
// The completion sparkle: the phase sparkle when the flag is set, else the tool sparkle.
// The particle system stays in the parent (z 1000) until the parent goes.
void setParticle(engine::Node* parent, engine::Vec2 position, bool completion);

// A uniformly random 32-bit number and the fraction r / 4294967295 made from one.
std::uint32_t random32(engine::Context& ctx);
double randomFraction(engine::Context& ctx);
// lo + (hi − lo) · r / 2^32 in single precision.
float randomRange(engine::Context& ctx, float lo, float hi);

}  // namespace game
