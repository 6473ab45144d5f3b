/*
 * Builds a girl who has a single look, made from one set of measurements by the same girlLook as
 * the others. The outfit is therefore fixed in the code and not a parameter.
 */
#include "game/puppets/CharacterGirl3.h"

#include "game/puppets/GirlLook.h"

namespace game {

namespace {

// She only ever wears the party outfit, so the school places stay unused.
const GirlCoordinates kSophia{
    .dressAnchor = {0.5f, -2.04f},
    .school = {},
    .party = {.handL0 = {31, 321}, .handR0 = {244, 298}, .head1 = {135, 399.5f}, .head2 = {154, 403}},
    .handL1 = {19.19f, 22.24f},
    .handL2 = {21.02f, 22.8f},
    .handR1 = {83.3f, 12.45f},
    .handR2 = {64.74f, 13.65f},
    .legL0 = {}, .legL1 = {}, .legL2 = {}, .legR0 = {}, .legR1 = {}, .legR2 = {},
    .skirt = {131, 53},
    .eyeWhite1 = {103, 122.8f},
    .eyeBall1 = {102, 122.8f},
    .hair1 = {105, 129.8f},
    .eyeWhite2 = {84.45f, 121.6f},
    .eyeBall2 = {81.45f, 121.6f},
    .hair2 = {99.45f, 138.6f},
};

}  // namespace

engine::Ref<CharacterGirl3> CharacterGirl3::create(engine::Context& ctx)
{
    return engine::Ref<CharacterGirl3>(new CharacterGirl3(ctx));
}

// The 2 given to girlLook and the 2 given to build name the same outfit and must agree. Asking
// girlLook for outfit 1 would use the school places, which are all zero.
void CharacterGirl3::createCharacter(int faceVariant)
{
    static const PuppetLook party = girlLook("Girl3", kSophia, 2);
    build(&party, 2, faceVariant);
}

}  // namespace game
