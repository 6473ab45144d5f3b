#pragma once
// The one puppet mechanism all four characters share: a layer whose origin is the figure's
// foot point, a tree of sprite parts built from a character's table, idle loops (eyes, nod,
// head swap, breathing, arm sway), timed expressions on dropShadow's timer, and a walk.
// A character class is its table plus the few behaviours that really differ.
#include <vector>

#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace game {

class Puppet : public engine::Layer {
public:
    explicit Puppet(engine::Context& ctx) : engine::Layer(ctx) {}

    // Limb segments, index 0 at the body; in the party outfit legL and legR hold one skirt half each.
    std::vector<engine::Sprite*> handL, handR, legL, legR;
    // The shadow under the feet; it also carries the expression timer.
    engine::Sprite* dropShadow = nullptr;

    // Scales the body (a negative x mirrors it about the feet) and restarts breathing and arm sway.
    virtual void setScaleXY(float sx, float sy);
    // Animates the body scale over the duration, then setScaleXY with the same values.
    virtual void setScaleToActionXY(float sx, float sy, float duration);
    virtual void walking();
    virtual void stopWalking();
    virtual void normalFace();
    virtual void thinkingFace(float seconds);
    virtual void talkingFace(float seconds);
    virtual void happyFace(float seconds);
    // One step of the head swap; re-arms itself.
    void faceRotate();
};

}  // namespace game
