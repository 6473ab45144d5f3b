#pragma once
// Short factories for every action, so timed behaviour reads as one expression:
//   node->runAction(seq({moveTo(1, {10, 20}), call([=] { ... })}));
#include <functional>
#include <string>
#include <vector>

#include "engine/CompositeActions.h"
#include "engine/EaseAction.h"
#include "engine/Easing.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"

namespace engine::act {

using A = Ref<Action>;
using I = Ref<IntervalAction>;

inline I moveTo(double d, Vec2 p) { return makeRef<MoveTo>(d, p); }
inline I moveBy(double d, Vec2 v) { return makeRef<MoveBy>(d, v); }
inline I jumpTo(double d, Vec2 p, float height, int jumps) { return makeRef<JumpTo>(d, p, height, jumps); }
inline I jumpBy(double d, Vec2 v, float height, int jumps) { return makeRef<JumpBy>(d, v, height, jumps); }
// One factor goes to both axes: scaleTo(1, 2) builds the same action as scaleTo(1, 2, 2).
inline I scaleTo(double d, float s) { return makeRef<ScaleTo>(d, s, s); }
inline I scaleTo(double d, float sx, float sy) { return makeRef<ScaleTo>(d, sx, sy); }
inline I scaleBy(double d, float s) { return makeRef<ScaleBy>(d, s, s); }
inline I scaleBy(double d, float sx, float sy) { return makeRef<ScaleBy>(d, sx, sy); }
inline I rotateTo(double d, float deg) { return makeRef<RotateTo>(d, deg, deg); }
inline I rotateTo(double d, float x, float y) { return makeRef<RotateTo>(d, x, y); }
inline I rotateBy(double d, float deg) { return makeRef<RotateBy>(d, deg, deg); }
inline I rotateBy(double d, float x, float y) { return makeRef<RotateBy>(d, x, y); }
// Only the end is fixed here, not the opacity to begin from, so a node that should appear from
// nothing must be at 0 beforehand.
inline I fadeIn(double d) { return makeRef<FadeTo>(d, 255); }
inline I fadeOut(double d) { return makeRef<FadeTo>(d, 0); }
// The opacity is a byte: a computed 256 wraps to 0 and turns the fade into a fade out.
inline I fadeTo(double d, std::uint8_t opacity) { return makeRef<FadeTo>(d, opacity); }
inline I tintTo(double d, std::uint8_t r, std::uint8_t g, std::uint8_t b) { return makeRef<TintTo>(d, Color3B{r, g, b}); }
inline I delay(double d) { return makeRef<DelayTime>(d); }
inline I blink(double d, int times) { return makeRef<Blink>(d, times); }
// The time comes last and is for one frame, where the other timed factories take their whole
// length first.
inline I animate(std::vector<std::string> frames, double perFrame) { return makeRef<Animate>(std::move(frames), perFrame); }
inline I cardinalSplineTo(double d, std::vector<Vec2> points, float tension)
{
    return makeRef<CardinalSplineTo>(d, std::move(points), tension, false);
}
// Same class as cardinalSplineTo; the final true is all that makes the points relative.
inline I cardinalSplineBy(double d, std::vector<Vec2> points, float tension)
{
    return makeRef<CardinalSplineTo>(d, std::move(points), tension, true);
}
// Catmull-Rom: the cardinal spline whose tangents are half the chord of the neighbours.
inline I catmullRomTo(double d, std::vector<Vec2> points) { return cardinalSplineTo(d, std::move(points), 0.0f); }
// With tension 0, a point whose neighbours are (0, 0) and (10, 20) gets the tangent (5, 10).
inline I catmullRomBy(double d, std::vector<Vec2> points) { return cardinalSplineBy(d, std::move(points), 0.0f); }
inline I progressTo(double d, float percent) { return makeRef<ProgressTo>(d, percent); }
inline I progressFromTo(double d, float from, float to) { return makeRef<ProgressTo>(d, from, to); }

// fn runs when the action is stepped, not here, so whatever it captures by reference or pointer
// must still be alive then.
inline A call(std::function<void()> fn) { return makeRef<CallFunc>(std::move(fn)); }
inline A place(Vec2 p) { return makeRef<Place>(p); }
inline A show() { return makeRef<Show>(); }
inline A hide() { return makeRef<Hide>(); }
inline A toggleVisibility() { return makeRef<ToggleVisibility>(); }
inline A flipX(bool f) { return makeRef<FlipX>(f); }
inline A flipY(bool f) { return makeRef<FlipY>(f); }
inline A removeSelf(bool cleanup = true) { return makeRef<RemoveSelf>(cleanup); }

inline A seq(std::vector<A> actions) { return makeRef<Sequence>(std::move(actions)); }
inline A spawn(std::vector<A> actions) { return makeRef<Spawn>(std::move(actions)); }
// The action is built once, before the first round: a random delay passed in keeps the same length
// in every round.
inline A repeat(A action, int times) { return makeRef<Repeat>(std::move(action), times); }
inline A forever(A action) { return makeRef<RepeatForever>(std::move(action)); }

inline I ease(I inner, std::function<float(float)> curve) { return makeRef<EaseAction>(std::move(inner), std::move(curve)); }
// rate is captured by value because the curve is called long after this function has returned.
inline I easeIn(I a, float rate) { return ease(std::move(a), [rate](float t) { return easing::powIn(t, rate); }); }
inline I easeOut(I a, float rate) { return ease(std::move(a), [rate](float t) { return easing::powOut(t, rate); }); }
inline I easeInOut(I a, float rate) { return ease(std::move(a), [rate](float t) { return easing::powInOut(t, rate); }); }
inline I easeSineInOut(I a) { return ease(std::move(a), easing::sineInOut); }
inline I easeSineOut(I a) { return ease(std::move(a), easing::sineOut); }
inline I easeSineIn(I a) { return ease(std::move(a), easing::sineIn); }
inline I easeBackOut(I a) { return ease(std::move(a), easing::backOut); }
inline I easeBackIn(I a) { return ease(std::move(a), easing::backIn); }
inline I easeBounceOut(I a) { return ease(std::move(a), easing::bounceOut); }
inline I easeExponentialOut(I a) { return ease(std::move(a), easing::expoOut); }
inline I easeElasticIn(I a, float period = 0.3f) { return ease(std::move(a), [period](float t) { return easing::elasticIn(t, period); }); }
inline I easeElasticOut(I a, float period = 0.3f) { return ease(std::move(a), [period](float t) { return easing::elasticOut(t, period); }); }
inline I easeElasticInOut(I a, float period = 0.3f) { return ease(std::move(a), [period](float t) { return easing::elasticInOut(t, period); }); }

}  // namespace engine::act
