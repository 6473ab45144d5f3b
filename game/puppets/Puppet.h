#pragma once
// The one puppet mechanism all four characters share: a layer whose origin is the figure's
// foot point, a tree of sprite parts built from a character's look, idle loops (eyes, nod,
// head swap, breathing, arm sway), timed expressions on dropShadow's timer, and a walk.
// A character class is its look plus the few behaviours that really differ.
#include <vector>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "game/puppets/PuppetLook.h"

namespace game {

class Puppet : public engine::Layer {
public:
    explicit Puppet(engine::Context& ctx) : engine::Layer(ctx) {}
    ~Puppet() override;

    // Limb segments, index 0 at the body; in the party outfit legL and legR hold one skirt half each.
    std::vector<engine::Sprite*> handL, handR, legL, legR;
    // The shadow under the feet; it also carries the expression timer.
    engine::Sprite* dropShadow = nullptr;

    // Scales the body (a negative x mirrors it about the feet) and restarts breathing and arm sway.
    void setScaleXY(float sx, float sy);
    // Animates the body scale over the duration, then setScaleXY with the same values.
    void setScaleToActionXY(float sx, float sy, float duration);
    void walking();
    void stopWalking();
    // Neutral on both heads; cancels a pending expression timer.
    void normalFace();
    void thinkingFace(float seconds);
    void talkingFace(float seconds);
    void happyFace(float seconds);
    // One step of the head swap; re-arms itself on this node.
    void faceRotate();

    // The parts, for reviews and tests; n is 1 or 2.
    engine::Sprite* body() const { return dress; }
    engine::Sprite* head(int n) const { return n == 1 ? face1 : face2; }
    engine::Sprite* expressionOverlay(int n) const { return n == 1 ? expression1 : expression2; }
    engine::Sprite* eyeBallOf(int n) const { return n == 1 ? eyeBall1 : eyeBall2; }
    int outfitNumber() const { return outfit; }

    // Tags of the loops that setScaleXY and walking replace when they start them again.
    static constexpr int kSwayTag = 7301;
    static constexpr int kWalkTag = 7302;

protected:
    // Builds the whole tree from the look (which must outlive the puppet), hides the head
    // that does not rest and starts the head swap. A null look (an outfit the character does
    // not have) leaves the puppet empty and every operation inert.
    void build(const PuppetLook* look, int outfitValue, int variant);
    // Moves both overlays to the expression and (re)arms the timer that returns to neutral.
    void showExpression(Expression expression, float seconds);
    // Puts one overlay into the expression; its actions are already stopped. The default
    // swaps the overlay's image (the girls); the boy makes a hidden overlay appear instead.
    virtual void applyExpression(engine::Sprite* overlay, const HeadLook& head, Expression expression);

    int outfit = 0;
    engine::Sprite* face1 = nullptr;
    engine::Sprite* eyeBall1 = nullptr;
    engine::Sprite* eyeWhite1 = nullptr;
    engine::Sprite* hair1 = nullptr;
    engine::Sprite* expression1 = nullptr;
    engine::Sprite* face2 = nullptr;
    engine::Sprite* eyeBall2 = nullptr;
    engine::Sprite* eyeWhite2 = nullptr;
    engine::Sprite* hair2 = nullptr;
    engine::Sprite* expression2 = nullptr;
    int faceVariant = 0;
    engine::Sprite* dress = nullptr;

private:
    struct HeadParts {
        engine::Sprite*& face;
        engine::Sprite*& eyeBall;
        engine::Sprite*& eyeWhite;
        engine::Sprite*& hair;
        engine::Sprite*& expression;
    };
    std::vector<engine::Sprite*>& limb(Limb which);
    void addSegment(const SegmentLook& segment);
    void buildHead(const HeadLook& look, HeadParts parts);
    // Both heads' overlays into the expression, their running loops stopped first.
    void setOverlays(Expression expression);
    void startExpressionTimer(float seconds);
    void startWalk(const std::vector<engine::Sprite*>& leg, const std::vector<std::vector<WalkStep>>& loops);

    const PuppetLook* look_ = nullptr;
};

}  // namespace game
