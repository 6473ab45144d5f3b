/*
 * Turns a girl's image prefix and coordinate table into a PuppetLook, the plain data from which
 * Puppet builds its sprite tree. girlLook chooses the outfit's places once, then the helpers
 * append segments, walk loops and heads to a look that is returned by value. The order of the
 * appends matters, because Puppet hangs each segment on the previous one of the same limb. Images
 * are only named here, not loaded.
 */
#include "game/puppets/GirlLook.h"

namespace game {

namespace {

HeadLook girlHead(const std::string& name, int n, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 eyeWhite,
                  engine::Vec2 eyeBall, engine::Vec2 hair)
{
    // Name "Girl1" with n 2 gives the prefix "Girl1_2_", so the face image becomes
    // "Girl1_2_Face.png".
    const std::string p = name + "_" + std::to_string(n) + "_";
    HeadLook head{p + "Face.png", anchor, position, -1.0f, 0.0f, p + "EyeWhite.png", eyeWhite, p + "EyeBall.png",
                  eyeBall, {-3, 0}, p + "Hair.png", hair, {}, std::nullopt};
    // The slots must follow the order of Expression, which indexes them. Normal_2 therefore lands
    // in the Talking slot, and Puppet alternates it with Normal_1 while the girl talks.
    head.expressions = {p + "Normal_1.png", p + "Thinking.png", p + "Normal_2.png",
                        p + "Happy.png",    p + "Sad.png",      p + "Anger.png"};
    return head;
}

void addArms(PuppetLook& look, const std::string& name, const GirlCoordinates& at,
             const GirlCoordinates::OutfitPlaces& places, bool left)
{
    if (left) {
        // Only the shoulder piece takes its place from the outfit. The two lower pieces are placed
        // relative to the piece above, so one set of coordinates serves both outfits.
        look.segments.push_back({Limb::HandL, name + "_HandL_1.png", -1, places.handL0, {0.79f, 0.92f}});
        look.segments.push_back({Limb::HandL, name + "_HandL_2.png", 0, at.handL1, {0.57f, 0.88f}});
        look.segments.push_back({Limb::HandL, name + "_HandL_3.png", 0, at.handL2, {0.33f, 0.93f}});
    } else {
        look.segments.push_back({Limb::HandR, name + "_HandR_1.png", -1, places.handR0, {0.11f, 0.85f}});
        look.segments.push_back({Limb::HandR, name + "_HandR_2.png", 0, at.handR1, {0.62f, 0.85f}});
        look.segments.push_back({Limb::HandR, name + "_HandR_3.png", 0, at.handR2, {0.82f, 0.71f}});
    }
}

void addSchoolLegs(PuppetLook& look, const std::string& name, const GirlCoordinates& at)
{
    look.segments.push_back({Limb::LegL, name + "_LegL_1.png", -3, at.legL0, {0.59f, 0.96f}});
    look.segments.push_back({Limb::LegL, name + "_LegL_2.png", 0, at.legL1, {0.64f, 0.94f}});
    look.segments.push_back({Limb::LegL, name + "_LegL_3.png", 0, at.legL2, {0.71f, 0.91f}});
    look.segments.push_back({Limb::LegR, name + "_LegR_1.png", -3, at.legR0, {0.4f, 0.96f}});
    look.segments.push_back({Limb::LegR, name + "_LegR_2.png", 0, at.legR1, {0.58f, 0.94f}});
    look.segments.push_back({Limb::LegR, name + "_LegR_3.png", 0, at.legR2, {0.47f, 0.91f}});
    // Each leg squashes while the other stretches; the hip swings slower than knee and foot.
    const std::vector<WalkStep> hipL{{1.0, {}, 0.9f}, {1.0, {}, 1.0f}}, hipR{{1.0, {}, 1.0f}, {1.0, {}, 0.9f}};
    // A hip loop lasts 2 s and a knee loop 1 s, so knee and foot squash twice per hip swing and
    // all three line up again every 2 s.
    const std::vector<WalkStep> kneeL{{0.5, {}, 0.9f}, {0.5, {}, 1.0f}}, kneeR{{0.5, {}, 1.0f}, {0.5, {}, 0.9f}};
    look.walkL = {hipL, kneeL, kneeL};
    look.walkR = {hipR, kneeR, kneeR};
}

void addSkirt(PuppetLook& look, const std::string& name, const GirlCoordinates& at)
{
    // Both halves share one image, place and anchor but belong to different limbs, which lets
    // walkL and walkR move them in opposite phase.
    look.segments.push_back({Limb::LegL, name + "_PartyDress.png", -3, at.skirt, {0.5f, 1.0f}});
    look.segments.push_back({Limb::LegR, name + "_PartyDress.png", -3, at.skirt, {0.5f, 1.0f}});
    // One loop is enough, since each side has a single segment and loops are matched to segments
    // by index.
    look.walkL = {{{1.0, {}, 0.99f}, {1.0, {}, 1.0f}}};
    look.walkR = {{{1.0, {}, 1.0f}, {1.0, {}, 0.99f}}};
}

}  // namespace

PuppetLook girlLook(const std::string& name, const GirlCoordinates& at, int outfit)
{
    const bool party = outfit == 2;
    const GirlCoordinates::OutfitPlaces& places = party ? at.party : at.school;
    PuppetLook look;
    look.dress = name + (party ? "_PartyDressUp.png" : "_Dress.png");
    look.backLayer = name + (party ? "_PartyDressUp1.png" : "_Dress1.png");
    look.dressAnchor = at.dressAnchor;
    addArms(look, name, at, places, true);
    party ? addSkirt(look, name, at) : addSchoolLegs(look, name, at);
    addArms(look, name, at, places, false);
    look.shadowOffset = {-80, 30};
    look.shadowScale = 3.0f;
    look.heads = {girlHead(name, 1, {0.5f, 0.1f}, places.head1, at.eyeWhite1, at.eyeBall1, at.hair1),
                  girlHead(name, 2, {0.63f, 0.12f}, places.head2, at.eyeWhite2, at.eyeBall2, at.hair2)};
    look.overlayOverHair = false;
    // The girls' walk changes no angle, so easing the height back to 1 over 1 s restores the rest
    // pose.
    look.walkStop = {1.0, {}, 1.0f};
    return look;
}

}  // namespace game
