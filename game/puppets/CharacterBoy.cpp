/*
 * Describes a puppet as data and hands it to the Puppet base to build. The tables hold both
 * outfits side by side, and boyLook picks one column, adds two heads and the walk, and returns a
 * finished look. createCharacter keeps one look per outfit for the whole run and passes a pointer
 * to build. Expressions work apart from this: applyExpression swaps the overlay's image and drives
 * its opacity.
 */
#include "game/puppets/CharacterBoy.h"

#include <cstdio>

#include "engine/Actions.h"

namespace game {

using namespace engine::act;

namespace {

// One row serves both outfits: index 0 is outfit 1, index 1 is outfit 2. The image pattern must
// hold exactly one %d, which withOutfit fills.
struct SegmentPlace {
    Limb limb;
    const char* image;  // with the outfit number still to fill in
    int z;
    engine::Vec2 anchor[2];    // by outfit
    engine::Vec2 position[2];  // by outfit
};

// In creation order: the right leg and arm and the left leg behind the dress, the left arm in front.
const SegmentPlace kSegments[] = {
    {Limb::LegR, "Boy_%d_Leg_R_1.png", -1, {{0.51f, 0.94f}, {0.52f, 0.85f}}, {{157.5f, 27}, {140, 7.23f}}},
    {Limb::LegR, "Boy_%d_Leg_R_2.png", 0, {{0.46f, 0.93f}, {0.52f, 0.93f}}, {{66.45f, 29.26f}, {29.04f, 20.18f}}},
    {Limb::HandR, "Boy_%d_Hand_R_1.png", -1, {{0.39f, 0.88f}, {0.45f, 0.66f}}, {{198.5f, 278}, {193, 264.39f}}},
    {Limb::HandR, "Boy_%d_Hand_R_2.png", 0, {{0.46f, 0.91f}, {0.37f, 0.88f}}, {{35.01f, 18.68f}, {23.93f, 18.5f}}},
    {Limb::LegL, "Boy_%d_Leg_L_1.png", -1, {{0.5f, 0.94f}, {0.53f, 0.83f}}, {{83.5f, 35}, {67, 0.27f}}},
    {Limb::LegL, "Boy_%d_Leg_L_2.png", 0, {{0.37f, 0.94f}, {0.66f, 0.95f}}, {{37, 28.94f}, {33.43f, 29.96f}}},
    {Limb::HandL, "Boy_%d_Hand_L_1.png", 0, {{0.88f, 0.78f}, {0.76f, 0.71f}}, {{12.5f, 278}, {12, 296.56f}}},
    {Limb::HandL, "Boy_%d_Hand_L_2.png", 0, {{0.16f, 0.92f}, {0.4f, 0.93f}}, {{26.72f, 29.76f}, {28.96f, 33.63f}}},
};

const engine::Vec2 kDressAnchor[2] = {{0.5f, -1.2f}, {0.5f, -1.13f}};
const engine::Vec2 kHead1Position[2] = {{100.5f, 362.03f}, {105, 385.3f}};
const engine::Vec2 kHead2Position[2] = {{99.5f, 370.29f}, {105, 388.44f}};

// Every loop lasts two steps of t, so the four legs stay in step.
constexpr double t = 0.3;
// Picked by outfit minus 1, with one list of steps for each of the leg's two segments. The lists
// for outfit 1 last 0.3 + 0.3 and 0.15 + 0.15 + 0.3, both 0.6 s; a step made longer has to be made
// up for in its own list.
const std::vector<std::vector<WalkStep>> kWalkL[2] = {
    {{{t, -3.0f, {}}, {t, 3.0f, {}}}, {{t / 2, 10.0f, {}}, {t / 2, -10.0f, {}}, {t, 20.0f, {}}}},
    {{{t, -10.0f, {}}, {t, -2.0f, {}}}, {{t / 2, 5.0f, 0.9f}, {t / 2, 0.0f, 1.0f}, {t, {}, {}}}},
};
// For outfit 1 these are the left leg's turns with the signs reversed; outfit 2 has its own values
// and is no mirror image, so its two legs are tuned separately.
const std::vector<std::vector<WalkStep>> kWalkR[2] = {
    {{{t, 3.0f, {}}, {t, -3.0f, {}}}, {{t / 2, -10.0f, {}}, {t / 2, 10.0f, {}}, {t, -20.0f, {}}}},
    {{{t, 3.0f, {}}, {t, -10.0f, {}}}, {{t / 2, -5.0f, {}}, {t / 2, 5.0f, {}}, {t, -5.0f, {}}}},
};

// Turns "Boy_%d_Dress.png" and 2 into "Boy_2_Dress.png". A name of 64 characters or more would be
// cut off without an error.
std::string withOutfit(const char* pattern, int outfit)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, outfit);
    return name;
}

// Here n is the head's number and not the outfit, although both fill the same place in the image
// names: both outfits use the heads Boy_1_ and Boy_2_. The places left empty are filled in by
// boyLook.
HeadLook boyHead(int n, engine::Vec2 anchor, engine::Vec2 position, float nodFrom, float nodTo)
{
    const std::string p = "Boy_" + std::to_string(n) + "_";
    HeadLook head{p + "Face.png", anchor, position, nodFrom, nodTo, p + "EyeWhite.png", {}, p + "EyeBall.png",
                  {}, {}, p + "Hair.png", {}, {}, std::nullopt};
    // The neutral overlay keeps the thinking image, hidden.
    head.expressions = {p + "Thinking.png", p + "Thinking.png", p + "Normal.png", p + "Happy.png", "", ""};
    return head;
}

// outfit must be 1 or 2, because outfit - 1 indexes the two-entry tables unchecked;
// createCharacter passes only these.
PuppetLook boyLook(int outfit)
{
    const int i = outfit - 1;
    PuppetLook look;
    look.dress = withOutfit("Boy_%d_Dress.png", outfit);
    look.dressAnchor = kDressAnchor[i];
    // Position goes before anchor here, the reverse of their order in SegmentPlace. Both are
    // vectors, so a swap would compile unnoticed.
    for (const SegmentPlace& s : kSegments)
        look.segments.push_back({s.limb, withOutfit(s.image, outfit), s.z, s.position[i], s.anchor[i]});
    look.shadowOffset = {0, 30};
    look.shadowScale = 1.5f;

    HeadLook head1 = boyHead(1, {0.41f, 0.11f}, kHead1Position[i], -10.0f, -9.0f);
    head1.eyeWhitePosition = {57.33f, 75.46f};
    head1.eyeBallPosition = {57.33f, 76.36f};
    head1.glance = {-3, 1};
    head1.hairPosition = {76.33f, 117.8f};
    head1.overlayPosition = engine::Vec2{50.33f, 33.45f};
    HeadLook head2 = boyHead(2, {0.48f, 0.16f}, kHead2Position[i], -1.0f, 0.0f);
    head2.eyeWhitePosition = {82.81f, 73.58f};
    head2.eyeBallPosition = {84, 73.19f};
    head2.glance = {-3, 0};
    head2.hairPosition = {71.62f, 114.33f};
    head2.overlayPosition = engine::Vec2{82.11f, 30.03f};
    // The heads are copied into the look, so their fields have to be complete before this line.
    look.heads = {head1, head2};
    look.overlayOverHair = true;

    look.walkL = kWalkL[i];
    look.walkR = kWalkR[i];
    look.walkStop = {0.3, 0.0f, {}};
    return look;
}

}  // namespace

engine::Ref<CharacterBoy> CharacterBoy::create(engine::Context& ctx)
{
    return engine::Ref<CharacterBoy>(new CharacterBoy(ctx));
}

// The first call builds both looks, whichever outfit it asks for, and later calls reuse them.
// Being static, they outlive the puppets that point to them. An outfit other than 1 or 2 gives
// build a null look.
void CharacterBoy::createCharacter(int outfit, int faceVariant)
{
    static const PuppetLook school = boyLook(1);
    static const PuppetLook party = boyLook(2);
    build(outfit == 1 ? &school : outfit == 2 ? &party : nullptr, outfit, faceVariant);
}

// Thinking shows steadily, Talking and Happy blink in endless loops, and the rest hide the
// overlay. The loops are only started here, not stopped.
void CharacterBoy::applyExpression(engine::Sprite* overlay, const HeadLook& head, Expression expression)
{
    overlay->setImage(head.image(expression));
    switch (expression) {
    case Expression::Thinking: overlay->setOpacity(255); break;
    // The flicker starts from whatever opacity the overlay has.
    case Expression::Talking: overlay->runAction(forever(seq({delay(0.1), fadeIn(0), delay(0.1), fadeOut(0)}))); break;
    // Zero-length fades switch the overlay at once: it is hidden for 0.1 s and shown for 3 s,
    // where Talking changes every 0.1 s.
    case Expression::Happy: overlay->runAction(forever(seq({delay(0.1), fadeIn(0), delay(3.0), fadeOut(0)}))); break;
    default: overlay->setOpacity(0); break;
    }
}

}  // namespace game
