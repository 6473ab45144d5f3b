/*
 * Declares stateless easing functions that map a progress fraction to an eased one, from a plain
 * linear form to curve families in In, Out and InOut variants, where the pow family also takes a
 * rate and the elastic one a period.
 */
#pragma once
// Easing curves as pure functions of t in [0, 1] (Penner's equations).
namespace engine::easing {

float linear(float t);
float quadIn(float t);
float quadOut(float t);
float quadInOut(float t);
float powIn(float t, float rate);
float powOut(float t, float rate);
float powInOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float expoIn(float t);
float expoOut(float t);
float expoInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

}  // namespace engine::easing
