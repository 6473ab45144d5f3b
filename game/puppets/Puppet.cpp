/*
 * Builds a character's sprite tree from a PuppetLook and keeps it moving with engine actions.
 * build has to come first: it stores the look and fills the part pointers, and until then the
 * walking, expression and scaling methods return without effect. The actions are spread over
 * different nodes, with the head swap on the puppet, breathing on the dress, sway and walk on the
 * limbs and the expression timer on the shadow. Stopping the actions of one node therefore leaves
 * the other movements running.
 */
#include "game/puppets/Puppet.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Context.h"
#include "engine/Log.h"
#include "game/shell/SceneHelpers.h"

namespace game {

using namespace engine::act;

namespace {

// Sway amplitudes by arm segment, index 0 at the shoulder; the boy's arms use the first two.
constexpr float kSwayL[] = {1.0f, -2.0f, 2.0f};
// Rotations add up along the arm, so these give net turns of -1, 1 and -1 degrees from shoulder to
// hand, the mirror image of the left arm.
constexpr float kSwayR[] = {-1.0f, 2.0f, -2.0f};

A eyeLoop(engine::Vec2 d)
{
    // The moves are relative, so they must sum to zero or the eyeball would drift a little with
    // each round. With d = (-3, 0) the offset goes -3, 0, 3, 0.
    const engine::Vec2 back{-d.x, -d.y};
    return forever(seq({delay(3.5), moveBy(0.5, d), moveBy(0.2, back), delay(5.0), moveBy(0.5, back), moveBy(0.2, d)}));
}

A walkAction(const WalkStep& step)
{
    if (step.angle && step.scaleY)
        return spawn({rotateTo(step.seconds, *step.angle), scaleTo(step.seconds, 1.0f, *step.scaleY)});
    if (step.angle) return rotateTo(step.seconds, *step.angle);
    if (step.scaleY) return scaleTo(step.seconds, 1.0f, *step.scaleY);
    return delay(step.seconds);
}

void sway(const std::vector<engine::Sprite*>& arm, const float* amplitudes, std::size_t count)
{
    // The smaller count wins: a two-piece arm uses the first two amplitudes, and a piece beyond
    // the table would stay still.
    for (std::size_t i = 0; i < std::min(arm.size(), count); ++i) {
        const float a = amplitudes[i];
        A loop = forever(seq({rotateTo(0.5, a), rotateTo(1.0, 0.0f), rotateTo(1.0, a), rotateTo(1.0, 0.0f)}));
        loop->setTag(Puppet::kSwayTag);
        // Removing the tagged loop first keeps a repeated call from stacking a second sway on the
        // same segment.
        arm[i]->stopActionByTag(Puppet::kSwayTag);
        arm[i]->runAction(loop);
    }
}

}  // namespace

Puppet::~Puppet()
{
    // The callbacks of the head swap, the expression timer and the animated scaling hold this
    // puppet without a reference; none may outlive it, even on a part someone else keeps.
    cleanup();
}

void Puppet::build(const PuppetLook* look, int outfitValue, int variant)
{
    // Stored before the null check, so outfitNumber reports the requested outfit even when nothing
    // gets built.
    outfit = outfitValue;
    faceVariant = variant;
    if (!look) {
        context().logger().warning(typeName() + ": no outfit " + std::to_string(outfitValue) + ", nothing built");
        return;
    }
    // This has to be set before the heads are built, because buildHead reads overlayOverHair
    // through it.
    look_ = look;
    dress = createSprite(this, look->dress, {0, 0}, 0, 1.0f, 1.0f);
    dress->setAnchorPoint(look->dressAnchor);
    const engine::Size size = dress->contentSize();
    if (!look->backLayer.empty())
        createSprite(dress, look->backLayer, {size.width / 2, size.height / 2}, -2, 1.0f, 1.0f);
    for (const SegmentLook& segment : look->segments) addSegment(segment);

    // The dress's anchor lies on the puppet's origin, so this finds the foot point in the dress's
    // own coordinates. A 200 by 400 dress with anchor y -0.25 has its foot at (100, -100); a
    // shadow offset of (-80, 30) then gives (20, -70).
    const engine::Vec2 foot{size.width / 2, size.height * look->dressAnchor.y};
    dropShadow = createSprite(dress, "dropShadow.png", {foot.x + look->shadowOffset.x, foot.y + look->shadowOffset.y},
                              -10, look->shadowScale, look->shadowScale);

    // HeadParts holds references to the member pointers, so buildHead fills face1 and its
    // companions directly.
    buildHead(look->heads[0], {face1, eyeBall1, eyeWhite1, hair1, expression1});
    buildHead(look->heads[1], {face2, eyeBall2, eyeWhite2, hair2, expression2});
    (faceVariant == 1 ? face2 : face1)->setVisible(false);
    // faceRotate reads its state from the heads' visibility, so the other head must be hidden by
    // now. As the resting head is visible, this first call shows the other one for 1 s before the
    // resting head returns.
    faceRotate();
}

std::vector<engine::Sprite*>& Puppet::limb(Limb which)
{
    switch (which) {
    case Limb::HandL: return handL;
    case Limb::LegL: return legL;
    case Limb::LegR: return legR;
    case Limb::HandR: break;
    }
    return handR;
}

void Puppet::addSegment(const SegmentLook& segment)
{
    std::vector<engine::Sprite*>& list = limb(segment.limb);
    // The list's last entry is the parent, so a limb's segments must arrive from the body
    // outwards.
    engine::Node* parent = list.empty() ? static_cast<engine::Node*>(dress) : list.back();
    engine::Sprite* sprite = createSprite(parent, segment.image, segment.position, segment.z, 1.0f, 1.0f);
    sprite->setAnchorPoint(segment.anchor);
    list.push_back(sprite);
}

void Puppet::buildHead(const HeadLook& look, HeadParts parts)
{
    parts.face = createSprite(dress, look.face, look.position, 0, 1.0f, 1.0f);
    parts.face->setAnchorPoint(look.anchor);
    parts.face->runAction(forever(seq({rotateTo(1.0, look.nodFrom), rotateTo(1.0, look.nodTo)})));

    parts.eyeWhite = createSprite(parts.face, look.eyeWhite, look.eyeWhitePosition, -1, 1.0f, 1.0f);
    parts.eyeBall = createSprite(parts.face, look.eyeBall, look.eyeBallPosition, -1, 1.0f, 1.0f);
    parts.eyeBall->runAction(eyeLoop(look.glance));

    const engine::Size size = parts.face->contentSize();
    const engine::Vec2 overlayAt = look.overlayPosition.value_or(engine::Vec2{size.width / 2, size.height / 2});
    auto addOverlay = [&] {
        parts.expression = createSprite(parts.face, look.image(Expression::Neutral), overlayAt, 0, 1.0f, 1.0f);
        // This call is virtual, so a subclass can set its own neutral state on the new overlay,
        // provided that build runs after construction.
        applyExpression(parts.expression, look, Expression::Neutral);
    };
    // Overlay and hair share z 0, so the order of creation decides which of them lies on top.
    if (!look_->overlayOverHair) addOverlay();
    parts.hair = createSprite(parts.face, look.hair, look.hairPosition, 0, 1.0f, 1.0f);
    if (look_->overlayOverHair) addOverlay();
}

void Puppet::faceRotate()
{
    if (!face1) return;
    engine::Sprite* resting = faceVariant == 1 ? face1 : face2;
    engine::Sprite* glance = resting == face1 ? face2 : face1;
    const bool toGlance = resting->isVisible();
    resting->setVisible(!toGlance);
    glance->setVisible(toGlance);
    // The glance lasts 1 s and the rest 5 to 8 s; the random wait keeps several puppets from
    // turning in step.
    const float wait = toGlance ? 1.0f : randomRange(context(), 5.0f, 8.0f);
    // The swap runs as this node's own action, so its callback cannot outlive the puppet.
    runAction(seq({delay(wait), call([this] { faceRotate(); })}));
}

void Puppet::setScaleXY(float sx, float sy)
{
    if (!dress) return;
    // This also drops an unfinished setScaleToActionXY together with its callback, so the latest
    // requested scale holds.
    dress->stopAllActions();
    dress->setScale(sx, sy);
    // Breathing adds a fixed 0.002 to the height whatever the scale: at 0.5 the body moves between
    // 0.5 and 0.502, while the width stays put.
    const float up = float(double(sy) + 0.002);
    dress->runAction(forever(seq({scaleTo(0.5, sx, up), scaleTo(1.0, sx, sy), scaleTo(1.0, sx, up), scaleTo(1.0, sx, sy)})));
    sway(handL, kSwayL, std::size(kSwayL));
    sway(handR, kSwayR, std::size(kSwayR));
}

void Puppet::setScaleToActionXY(float sx, float sy, float duration)
{
    if (!dress) return;
    dress->stopAllActions();
    // The callback hands over at exactly the values the animation reached, so breathing resumes
    // without a jump. Until then the body does not breathe, though the arms keep swaying.
    dress->runAction(seq({scaleTo(duration, sx, sy), call([this, sx, sy] { setScaleXY(sx, sy); })}));
}

void Puppet::startWalk(const std::vector<engine::Sprite*>& leg, const std::vector<std::vector<WalkStep>>& loops)
{
    // Segments and loops are paired by index and the surplus of either is ignored, which lets the
    // same code drive three-piece legs and one-piece skirt halves.
    for (std::size_t i = 0; i < std::min(leg.size(), loops.size()); ++i) {
        std::vector<A> steps;
        for (const WalkStep& step : loops[i]) steps.push_back(walkAction(step));
        A loop = forever(seq(std::move(steps)));
        loop->setTag(kWalkTag);
        leg[i]->stopActionByTag(kWalkTag);
        leg[i]->runAction(loop);
    }
}

void Puppet::walking()
{
    if (!look_) return;
    startWalk(legL, look_->walkL);
    startWalk(legR, look_->walkR);
}

void Puppet::stopWalking()
{
    if (!look_) return;
    for (auto* leg : {&legL, &legR}) {
        for (engine::Sprite* segment : *leg) {
            segment->stopAllActions();
            // The endless walk is replaced by a single easing step, so each segment settles in its
            // rest pose instead of freezing in mid-stride.
            segment->runAction(walkAction(look_->walkStop));
        }
    }
}

void Puppet::normalFace()
{
    if (!look_) return;
    // Cancelling the timer here keeps an older expression's timeout from firing after an explicit
    // return to neutral.
    dropShadow->stopAllActions();
    setOverlays(Expression::Neutral);
}

void Puppet::showExpression(Expression expression, float seconds)
{
    if (!look_) return;
    setOverlays(expression);
    startExpressionTimer(seconds);
}

void Puppet::setOverlays(Expression expression)
{
    // The hidden head is changed as well, so a head swap in the middle of an expression still
    // shows the same face.
    for (int n = 1; n <= 2; ++n) {
        engine::Sprite* overlay = expressionOverlay(n);
        overlay->stopAllActions();
        applyExpression(overlay, look_->heads[std::size_t(n - 1)], expression);
    }
}

void Puppet::startExpressionTimer(float seconds)
{
    // Stopping first drops an earlier expression's timer: the latest expression always wins.
    dropShadow->stopAllActions();
    dropShadow->runAction(seq({delay(seconds), call([this] { normalFace(); })}));
}

void Puppet::thinkingFace(float seconds) { showExpression(Expression::Thinking, seconds); }
void Puppet::talkingFace(float seconds) { showExpression(Expression::Talking, seconds); }
void Puppet::happyFace(float seconds) { showExpression(Expression::Happy, seconds); }

void Puppet::applyExpression(engine::Sprite* overlay, const HeadLook& head, Expression expression)
{
    // A Happy loop may have been stopped partway through its stretch to 1.01, so the scale is
    // reset before the next face is applied.
    overlay->setScale(1.0f);
    switch (expression) {
    case Expression::Talking:
        overlay->runAction(forever(animate({head.image(Expression::Talking), head.image(Expression::Neutral)}, 0.1)));
        break;
    case Expression::Happy:
        overlay->setImage(head.image(Expression::Happy));
        overlay->runAction(forever(seq({scaleTo(0.1, 1.0f, 1.01f), scaleTo(0.1, 1.0f, 1.0f)})));
        break;
    default:
        overlay->setImage(head.image(expression));
        break;
    }
}

}  // namespace game
