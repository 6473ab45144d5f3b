/*
 * Supplies the measurements and image prefix of another girl to the shared girlLook, then builds
 * the puppet from the look that matches the outfit. No drawing or movement is set up here beyond
 * that data.
 */
#include "game/puppets/CharacterGirl2.h"

#include "game/puppets/GirlLook.h"

namespace game {

namespace {

// The school and party blocks carry what depends on the outfit, the arm starts and the heads; the
// dress anchor and the rest are common to both. The fields have to stay in their declared order to
// compile.
const GirlCoordinates kOlivia{
    .dressAnchor = {0.5f, -1.7f},
    .school = {.handL0 = {56.5f, 442}, .handR0 = {268.5f, 419}, .head1 = {157.5f, 519.64f}, .head2 = {174.5f, 516.93f}},
    .party = {.handL0 = {99.5f, 359.18f}, .handR0 = {310.5f, 344}, .head1 = {198.5f, 443.73f},
              .head2 = {220.5f, 445.67f}},
    .handL1 = {14.77f, 23.66f},
    .handL2 = {24.31f, 34.08f},
    .handR1 = {96.07f, 11.6f},
    .handR2 = {49.82f, 14.35f},
    .legL0 = {96.5f, 77},
    .legL1 = {43.48f, 83.92f},
    .legL2 = {34.64f, 2.86f},
    .legR0 = {206.5f, 83},
    .legR1 = {55, 22.08f},
    .legR2 = {24.64f, 12.36f},
    .skirt = {173.5f, 82},
    .eyeWhite1 = {102.44f, 121.65f},
    .eyeBall1 = {102.06f, 124.31f},
    .hair1 = {111.37f, 164.59f},
    .eyeWhite2 = {82.14f, 123.22f},
    .eyeBall2 = {76.79f, 121.56f},
    .hair2 = {125.3f, 161.85f},
};

}  // namespace

engine::Ref<CharacterGirl2> CharacterGirl2::create(engine::Context& ctx)
{
    return engine::Ref<CharacterGirl2>(new CharacterGirl2(ctx));
}

// The static looks are shared by all puppets of this class and stay valid after the call, so build
// can be given a plain pointer. It gets null for an outfit other than 1 or 2.
void CharacterGirl2::createCharacter(int outfit, int faceVariant)
{
    static const PuppetLook school = girlLook("Girl2", kOlivia, 1);
    static const PuppetLook party = girlLook("Girl2", kOlivia, 2);
    build(outfit == 1 ? &school : outfit == 2 ? &party : nullptr, outfit, faceVariant);
}

}  // namespace game
