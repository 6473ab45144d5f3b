/*
 * Holds one girl's measurements and turns them into two looks through girlLook, one per outfit.
 * createCharacter chooses the look and leaves the assembly to the Puppet base.
 */
#include "game/puppets/CharacterGirl1.h"

#include "game/puppets/GirlLook.h"

namespace game {

namespace {

// Only the upper arm places and the head places differ by outfit; the other values serve both, so
// changing one moves it in both looks. Designated initializers must keep the order in which
// GirlCoordinates declares its fields.
const GirlCoordinates kIsabella{
    .dressAnchor = {0.5f, -2.04f},
    .school = {.handL0 = {54, 374}, .handR0 = {276, 352}, .head1 = {154.33f, 460.98f}, .head2 = {174.33f, 453.79f}},
    .party = {.handL0 = {71.17f, 346.39f}, .handR0 = {282.83f, 325.99f}, .head1 = {167.83f, 430.77f},
              .head2 = {179.5f, 428.93f}},
    .handL1 = {20.72f, 34.48f},
    .handL2 = {17.6f, 18.92f},
    .handR1 = {99.41f, 15.3f},
    .handR2 = {17.22f, 9.5f},
    .legL0 = {103, 18},
    .legL1 = {45.43f, 47.12f},
    .legL2 = {34.04f, -1},
    .legR0 = {212, 17},
    .legR1 = {56.4f, 39.72f},
    .legR2 = {24.54f, 16.2f},
    .skirt = {177.83f, 37.13f},
    .eyeWhite1 = {109.84f, 122.81f},
    .eyeBall1 = {109.84f, 125},
    .hair1 = {106.5f, 167.74f},
    .eyeWhite2 = {82.44f, 122.98f},
    .eyeBall2 = {80.45f, 124.04f},
    .hair2 = {115.45f, 171.17f},
};

}  // namespace

engine::Ref<CharacterGirl1> CharacterGirl1::create(engine::Context& ctx)
{
    return engine::Ref<CharacterGirl1>(new CharacterGirl1(ctx));
}

// Both looks are made on the first call and kept for later ones. Outfits other than 1 and 2 reach
// build as a null look.
void CharacterGirl1::createCharacter(int outfit, int faceVariant)
{
    static const PuppetLook school = girlLook("Girl1", kIsabella, 1);
    static const PuppetLook party = girlLook("Girl1", kIsabella, 2);
    build(outfit == 1 ? &school : outfit == 2 ? &party : nullptr, outfit, faceVariant);
}

}  // namespace game
