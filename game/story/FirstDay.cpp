/*
 * Stages the first level: three puppets start small behind the front layer, walk along the back,
 * then come forward and grow. buildStage starts these walks as action sequences on the puppets
 * themselves, and startOpening schedules the first line by adding up the durations of Olivia's
 * walk. The waypoints are shared by the walks and that sum, so moving one keeps them in step,
 * while the fixed delays have to be matched by hand.
 */
#include "game/story/FirstDay.h"

#include "engine/Actions.h"
#include "game/shell/SceneHelpers.h"
#include "game/story/StoryScripts.h"

namespace game {

using namespace engine::act;

namespace {

StoryScene::Setup firstDaySetup()
{
    return {
        .level = 1,
        .bubbleSigns = {-1, -1},
        .nextButtonAt = {91, 274.2f},
        .spots = firstDayScript().spots,
        .script = firstDayScript().rows,
    };
}

// Each walk has two legs, start to side or turn, then to front. A lower y is nearer the viewer:
// Jacob goes 300 to the left at height 333, then down to 79.
constexpr engine::Vec2 kBoyStart{804, 333}, kBoyTurn{504, 333}, kBoyFront{708, 79};
constexpr engine::Vec2 kIsabellaStart{0, 332}, kIsabellaSide{164, 332}, kIsabellaFront{94, 219};
constexpr engine::Vec2 kOliviaStart{62, 349}, kOliviaSide{226, 349}, kOliviaFront{204, 223};

// Sulking and flaring up at the girl's own rhythm, drawn once for the life of the loop.
template <class Girl>
A sulking(Girl* girl)
{
    // The loop runs on the bubble, not on the girl, so it needs its own reference to keep her
    // alive.
    engine::Ref<Girl> g(girl);
    // A fraction of 0.5 gives 2 + 1.5 = 3.5 seconds before the sad face; if the second draw is
    // also 0.5, the whole cycle lasts 7 seconds.
    const float untilSad = 2 + 3 * float(randomFraction(girl->context()));
    const float untilAngry = 2 + 3 * float(randomFraction(girl->context()));
    return forever(seq({delay(untilSad), call([g] { g->sadFace(5.0f); }), delay(untilAngry),
                        call([g] { g->angryFace(5.0f); })}));
}

}  // namespace

FirstDay::FirstDay(engine::Context& ctx) : StoryScene(ctx, firstDaySetup()) {}

void FirstDay::buildStage()
{
    // Puppets start at order 0, behind the front layer and the door at 2, and are raised to 3 in
    // mid-walk.
    createSprite(this, "L1_Bg_1.png", center(), 0, 1.0f, 1.0f);
    createSprite(this, "L1_Bg_2.png", center(), 2, 1.0f, 1.0f);
    door = createSprite(this, "L1_Door_0.png", {833, 457}, 2, 1.0f, 1.0f);
    lockSprite = door;

    auto jacob = CharacterBoy::create(ctx());
    addChild(jacob, 0);
    jacob->createCharacter(1, 2);
    jacob->setScaleXY(-0.25f, 0.25f);
    jacob->setPosition(kBoyStart);
    boy = jacob.get();
    // Reads the members boy and door, so both must be set by now.
    boyEntrance();

    auto isabella = CharacterGirl1::create(ctx());
    addChild(isabella, 0);
    isabella->createCharacter(1, 2);
    isabella->setScaleXY(-0.14f, 0.14f);
    isabella->setPosition(kIsabellaStart);
    girl1 = isabella.get();
    girlEntrance(girl1, kIsabellaSide, kIsabellaFront);

    auto olivia = CharacterGirl2::create(ctx());
    addChild(olivia, 0);
    olivia->createCharacter(1, 1);
    olivia->setScaleXY(-0.14f, 0.14f);
    olivia->setPosition(kOliviaStart);
    girl2 = olivia.get();
    girlEntrance(girl2, kOliviaSide, kOliviaFront);
}

void FirstDay::boyEntrance()
{
    // The walker's own actions hold it plainly: they cannot outlive it, and a reference to
    // itself would keep a level that never ran alive.
    CharacterBoy* jacob = boy;
    // The door is another node than the one running the sequence, so here a counted reference is
    // held until the image is changed.
    engine::Ref<engine::Sprite> doorSprite(door);
    // One duration for both the move and the growth, so that Jacob reaches full size just as he
    // arrives.
    const float toFront = walkSeconds(kBoyTurn, kBoyFront);
    boy->walking();
    boy->runAction(seq({
        delay(1.0),
        moveTo(walkSeconds(kBoyStart, kBoyTurn), kBoyTurn),
        // He turns round and comes out in front of the front layer and the door.
        call([jacob] {
            jacob->setLocalZOrder(3);
            jacob->setScaleXY(0.25f, 0.25f);
        }),
        spawn({moveTo(toFront, kBoyFront), call([jacob, toFront] { jacob->setScaleToActionXY(0.7f, 0.7f, toFront); })}),
        call([jacob] { jacob->stopWalking(); }),
        delay(1.0),
        call([doorSprite] { doorSprite->setImage("L1_Door_1.png"); }),
    }));
}

void FirstDay::girlEntrance(Puppet* girl, engine::Vec2 side, engine::Vec2 front)
{
    Puppet* walker = girl;
    // The first leg is measured from where the girl stands now, not when she sets off, so her
    // start position has to be set before this call.
    const float toFront = walkSeconds(side, front);
    girl->walking();
    girl->runAction(seq({
        delay(4.0),
        moveTo(walkSeconds(girl->position(), side), side),
        call([walker] {
            walker->setLocalZOrder(3);
            walker->setScaleXY(-0.14f, 0.14f);
        }),
        spawn({moveTo(toFront, front), call([walker, toFront] { walker->setScaleToActionXY(-0.25f, 0.25f, toFront); })}),
        call([walker] { walker->stopWalking(); }),
    }));
}

// The 5.0 is the 4.0 seconds girlEntrance waits plus the one second of pause; a change to that
// delay must be made here as well.
void FirstDay::startOpening()
{
    // One second after Olivia has stopped.
    scheduleDialogue(5.0f + walkSeconds(kOliviaStart, kOliviaSide) + walkSeconds(kOliviaSide, kOliviaFront));
}

Puppet* FirstDay::puppetFor(Who who) const
{
    switch (who) {
    case Who::Isabella: return girl1;
    case Who::Olivia: return girl2;
    case Who::Jacob: return boy;
    default: return nullptr;
    }
}

void FirstDay::closingExpressions()
{
    girl2->angryFace(5.0f);
    girl1->angryFace(5.0f);
    // Both loops run side by side on the bubble, each with its own delays, so the girls' faces
    // drift apart.
    textPopup->runAction(sulking(girl1));
    textPopup->runAction(sulking(girl2));
}

}  // namespace game
