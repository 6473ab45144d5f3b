/*
 * Plays the level in three stages: the girls walk up, they change onto a scooter, and the scooter
 * leaves with them. startOpening schedules the first line; after that the script's action rows
 * call setAction, and each stage hands control back with setDialogue when its motion ends. girl1,
 * girl2 and scooter are plain pointers that sitDown points at new objects, so code that runs later
 * has to read the members again. rideAway depends on sitDown having run first.
 */
#include "game/story/GoTogether.h"

#include "engine/Actions.h"
#include "engine/Layer.h"
#include "game/shell/SceneHelpers.h"
#include "game/story/StoryScripts.h"

namespace game {

using namespace engine::act;

namespace {

StoryScene::Setup goTogetherSetup()
{
    // Designated initializers must keep the order in which Setup declares its fields.
    return {
        .level = 8,
        .bubbleSigns = {1, -1},
        .nextButtonAt = {382, 260},
        .spots = goTogetherScript().spots,
        .script = goTogetherScript().rows,
    };
}

// Isabella has 1000 units to walk and Olivia about 283. startOpening waits d1 - d2 seconds, so
// Isabella's walk must stay the longer one.
constexpr engine::Vec2 kIsabellaAway{1796, 184}, kIsabellaStop{796, 184};
constexpr engine::Vec2 kOliviaStart{758, 210}, kOliviaStop{482, 148};
// kScooterDown is an offset, not a place: the scooter ends at {263, 304}. kHeadlightAt is measured
// within the scooter, its parent.
constexpr engine::Vec2 kScooterAt{263, 354}, kScooterDown{0, -50}, kHeadlightAt{192, 520};
constexpr engine::Vec2 kIsabellaSeat{220, 260}, kOliviaSeat{275, 162};
constexpr float kSeatSeconds = 1.0f;
// Down and out of the canvas with both girls.
constexpr engine::Vec2 kRide{-100, -1000};
constexpr float kRideSeconds = 5.0f;

float isabellaWalk() { return StoryScene::walkSeconds(kIsabellaAway, kIsabellaStop); }
float oliviaWalk() { return StoryScene::walkSeconds(kOliviaStart, kOliviaStop); }

// A smile now and then on the ride, drawn once for the life of the loop.
A smilingNowAndThen(Puppet* girl)
{
    // The reference keeps the puppet alive for as long as the loop can still call it.
    engine::Ref<Puppet> g(girl);
    // A fraction of 0.5 gives 3.5 seconds; with the same draw for the second wait, smiles start 7
    // seconds apart.
    const float before = 2 + 3 * float(randomFraction(girl->context()));
    const float after = 2 + 3 * float(randomFraction(girl->context()));
    return forever(seq({delay(before), call([g] { g->happyFace(2.0f); }), delay(after)}));
}

void stopAll(const std::vector<engine::Sprite*>& segments)
{
    for (engine::Sprite* segment : segments) segment->stopAllActions();
}

}  // namespace

GoTogether::GoTogether(engine::Context& ctx) : StoryScene(ctx, goTogetherSetup()) {}

void GoTogether::buildStage()
{
    createSprite(this, "L4_Bg_1.png", center(), 0, 1.0f, 1.0f);
    lockSprite = createSprite(this, "L6_Door_0.png", {504, 517}, 0, 1.0f, 1.0f);
    createSprite(this, "L6_Bg.png", center(), 0, 1.0f, 1.0f);
    scooter = createSprite(this, "L6_Scooty.png", kScooterAt, 2, 1.0f, 1.0f);
    createSprite(scooter, "L6_ScootyHeadLight_1.png", kHeadlightAt, 0, 1.0f, 1.0f);

    auto isabella = CharacterGirl1::create(ctx());
    addChild(isabella);
    isabella->createCharacter(2, 2);
    isabella->setScaleXY(0.35f, 0.35f);
    isabella->setPosition(kIsabellaAway);
    isabella->walking();
    // Row 0 of the script gives her no starting face, so this one has to last through the walk and
    // into her first line.
    isabella->sadFace(50);
    girl1 = isabella.get();

    auto olivia = CharacterGirl2::create(ctx());
    addChild(olivia);
    olivia->createCharacter(2, 2);
    olivia->setScaleXY(0.35f, 0.35f);
    olivia->setPosition(kOliviaStart);
    olivia->walking();
    girl2 = olivia.get();
}

void GoTogether::startOpening()
{
    const float d1 = isabellaWalk(), d2 = oliviaWalk();
    CharacterGirl1* isabella = girl1;
    girl1->runAction(seq({delay(2.0), moveTo(d1, kIsabellaStop), call([isabella] { isabella->stopWalking(); })}));
    CharacterGirl2* olivia = girl2;
    // The change of scale is only started by its call and does not hold up the sequence, so she
    // grows from 0.35 to 0.4 while she walks, both over d2 seconds.
    girl2->runAction(seq({
        delay(2.0),
        call([olivia, d2] { olivia->setScaleToActionXY(0.4f, 0.4f, d2); }),
        moveTo(d2, kOliviaStop),
        call([olivia] { olivia->stopWalking(); }),
        // She turns round to Isabella when Isabella has arrived.
        delay(d1 - d2),
        call([olivia] { olivia->setScaleXY(-0.4f, 0.4f); }),
    }));
    scooter->runAction(seq({delay(2.0), moveBy(d2, kScooterDown)}));
    // Isabella stops and Olivia turns at 2 + d1, so the first line follows d2 seconds later. With
    // d1 = 10 and d2 = 3, they are in place at 12 and the talk starts at 15.
    scheduleDialogue(d2 + 2.0f + d1);
}

Puppet* GoTogether::puppetFor(Who who) const
{
    switch (who) {
    case Who::Isabella: return girl1;
    case Who::Olivia: return girl2;
    default: return nullptr;
    }
}

void GoTogether::setAction()
{
    // The counter moves on before the step runs. A third call would do nothing and start no row.
    switch (actionStep++) {
    case 0: sitDown(); break;
    case 1: rideAway(); break;
    default: break;
    }
}

void GoTogether::sitDown()
{
    // The scooter and both girls share this layer as their parent, so that rideAway can move them
    // with a single action.
    auto ride = engine::Layer::create(ctx());
    addChild(ride);
    engine::Ref<GoTogether> self(this);

    // The scene lets go of the old puppet here, so girl1 must not be used until it is assigned
    // again below. The same holds for girl2 and scooter.
    girl1->removeFromParent();
    auto isabella = CharacterGirl1::create(ctx());
    ride->addChild(isabella);
    isabella->createCharacter(2, 1);
    isabella->setScaleXY(0.35f, 0.35f);
    isabella->setPosition(kIsabellaStop);
    // seatIsabella works on girl1, so the member has to name the new puppet before the action
    // runs.
    girl1 = isabella.get();
    girl1->runAction(seq({call([self] { self->seatIsabella(); }),
                          spawn({moveTo(kSeatSeconds, kIsabellaSeat), rotateTo(kSeatSeconds, -15)})}));

    girl2->removeFromParent();
    auto olivia = CharacterGirl2::create(ctx());
    ride->addChild(olivia);
    olivia->createCharacter(2, 1);
    olivia->setScaleXY(-0.4f, 0.4f);
    olivia->setPosition(kOliviaStop);
    girl2 = olivia.get();
    // Both girls take kSeatSeconds to sit, but only this sequence continues the script; a second
    // setDialogue on Isabella's side would advance it twice. headlightBeam is assigned further
    // down, in time for this call after the move.
    girl2->runAction(seq({call([self] { self->seatOlivia(); }), moveTo(kSeatSeconds, kOliviaSeat), call([self] {
                              self->headlightBeam->setOpacity(255);
                              self->setDialogue();
                          })}));

    scooter->removeFromParent();
    // The new scooter starts where the opening left the old one, so the exchange shows no jump.
    scooter = createSprite(ride.get(), "L6_Scooty.png", kScooterAt + kScooterDown, 2, 1.0f, 1.0f);
    createSprite(scooter, "L6_ScootyHeadLight_1.png", kHeadlightAt, 0, 1.0f, 1.0f);
    headlightBeam = createSprite(scooter, "L7_HeadLight_3.png", {188, 515}, 1, 0.2f, 0.2f);
    headlightBeam->setOpacity(0);
}

void GoTogether::seatIsabella()
{
    for (engine::Sprite* half : {girl1->legL[0], girl1->legR[0]}) {
        half->stopAllActions();
        half->runAction(rotateTo(kSeatSeconds, 10, 0));
        half->runAction(scaleTo(kSeatSeconds, 0.8f));
    }
    // The negative x scale mirrors her at once, at the start of the slide to the seat, not
    // gradually like the legs.
    girl1->setScaleXY(-0.39f, 0.39f);
}

void GoTogether::seatOlivia()
{
    for (engine::Sprite* half : {girl2->legL[0], girl2->legR[0]}) {
        half->stopAllActions();
        half->runAction(scaleTo(kSeatSeconds, 0.8f));
    }
    // Both hands end on the handlebar, drawn above everything else.
    const auto& right = girl2->handR;
    // The arm's running actions have to stop first, or they would work against the turns below.
    stopAll(right);
    // The lambda copies the list of segments, so it still has them when the turn ends, long after
    // this method has returned.
    right[2]->runAction(seq({rotateTo(kSeatSeconds, -35), call([right] {
                                 right[1]->setScale(-1, 1);
                                 right[1]->setRotation(-30);
                                 right[1]->setPosition({122.78f, 16.52f});
                                 right[2]->setPosition({57.72f, 12.15f});
                                 right[2]->setGlobalZOrder(1.0f);
                             })}));
    const auto& left = girl2->handL;
    stopAll(left);
    engine::Sprite* forearm = left[1];
    engine::Sprite* hand = left[2];
    forearm->runAction(seq({rotateTo(kSeatSeconds, 35), call([forearm] { forearm->setPosition({3.27f, 23.8f}); })}));
    hand->runAction(seq({rotateTo(kSeatSeconds, 35), call([hand] {
                             hand->setPosition({18.49f, 26.38f});
                             hand->setGlobalZOrder(1.0f);
                         })}));
}

void GoTogether::rideAway()
{
    // The parent is the ride layer only after sitDown; before that it is the scene, and the whole
    // picture would slide away.
    scooter->parent()->runAction(moveBy(kRideSeconds, kRide));
    playSound(ctx(), "fire truck go.mp3");
    engine::Ref<GoTogether> self(this);
    girl2->runAction(seq({delay(kRideSeconds), call([self] { self->setDialogue(); })}));
}

void GoTogether::lineFinished(int row)
{
    (void)row;  // only "Here we go" has a step of its own
    // The loops run on textPopup, so stopping a girl's own actions does not end her smiles.
    textPopup->runAction(smilingNowAndThen(girl1));
    textPopup->runAction(smilingNowAndThen(girl2));
}

}  // namespace game
