#pragma once
// The girls share one shape of tree, one set of anchors and one walk; only their image prefix
// and the coordinates below differ.
#include <string>

#include "engine/Geometry.h"
#include "game/puppets/PuppetLook.h"

namespace game {

struct GirlCoordinates {
    // What moves with the outfit: the shoulders and the heads.
    struct OutfitPlaces {
        engine::Vec2 handL0, handR0, head1, head2;
    };
    engine::Vec2 dressAnchor;
    OutfitPlaces school, party;
    engine::Vec2 handL1, handL2, handR1, handR2;
    engine::Vec2 legL0, legL1, legL2, legR0, legR1, legR2;  // school outfit
    engine::Vec2 skirt;                                       // party outfit, both halves
    engine::Vec2 eyeWhite1, eyeBall1, hair1, eyeWhite2, eyeBall2, hair2;
};

// The look of the girl whose images start with `name` ("Girl1") in outfit 1 (school) or 2 (party).
PuppetLook girlLook(const std::string& name, const GirlCoordinates& at, int outfit);

}  // namespace game
