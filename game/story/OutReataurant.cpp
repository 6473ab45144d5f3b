#include "game/story/OutReataurant.h"

#include "engine/Actions.h"
#include "engine/Context.h"
#include "engine/Layer.h"
#include "engine/Store.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Navigation.h"
#include "game/shell/SceneHelpers.h"
#include "game/story/StoryScripts.h"

namespace game {

using namespace engine::act;

namespace {

StoryScene::Setup outReataurantSetup()
{
    return {
        .level = 10,
        .bubbleSigns = {1, 1},
        .nextButtonAt = {382, 260},
        .bubbleZ = 7,
        .spots = outReataurantScript().spots,
        .script = outReataurantScript().rows,
    };
}

constexpr engine::Vec2 kCoupleStart{305, 285}, kCoupleOut{91, 255};
constexpr engine::Vec2 kCoupleNear{162, 149}, kCoupleNearer{115, 138}, kCoupleFront{-99, 71}, kCoupleGone{-1000, -200};
constexpr engine::Vec2 kSophiaAt{363, 137}, kJacobAt{479, 44};
constexpr engine::Vec2 kIsabellaStart{1624, 129}, kIsabellaAt{624, 129};
constexpr engine::Vec2 kOliviaStart{1939, 178}, kOliviaAt{939, 178};
// The doors wait a second, slide 100 apart, stay open two seconds and close again.
constexpr float kDoorSlide = 100;

// Smiling at the puppet's own rhythm of 3 to 5 s, drawn once.
A smiling(Puppet* puppet)
{
    Puppet* who = puppet;
    const float period = 3 + 2 * float(randomFraction(puppet->context()));
    return forever(seq({call([who] { who->happyFace(2); }), delay(period)}));
}

A doorRun(float outwards)
{
    return seq({delay(1.0), moveBy(1.0, {outwards, 0}), delay(2.0), moveBy(1.0, {-outwards, 0})});
}

}  // namespace

OutReataurant::OutReataurant(engine::Context& ctx) : StoryScene(ctx, outReataurantSetup()) {}

void OutReataurant::buildStage()
{
    createSprite(this, "L10_Bg_1.png", center(), 0, 1.0f, 1.0f);
    leftDoor = createSprite(this, "L10_Bg_Door.png", {521, 659}, 2, 1.0f, 1.0f);
    rightDoor = createSprite(this, "L10_Bg_Door.png", {636, 659}, 2, 1.0f, 1.0f);
    rightDoor->setFlippedX(true);
    lockSprite = createSprite(this, "L10_Bg_2.png", center(), 2, 1.0f, 1.0f);
    buildCouple();
    coupleWalk();
    girlsSlideIn();
}

void OutReataurant::buildCouple()
{
    auto layer = engine::Layer::create(ctx());
    addChild(layer, 0);
    layer->setScale(0.3f);
    layer->setPosition(kCoupleStart);
    couple = layer.get();

    auto sophia = CharacterGirl3::create(ctx());
    couple->addChild(sophia);
    sophia->createCharacter(2);
    sophia->setScaleXY(-0.34f, 0.34f);
    sophia->setPosition(kSophiaAt);
    sophia->walking();
    girl3 = sophia.get();
    girl3->runAction(smiling(girl3));

    auto jacob = CharacterBoy::create(ctx());
    couple->addChild(jacob);
    jacob->createCharacter(2, 2);
    jacob->setScaleXY(-0.65f, 0.65f);
    jacob->setPosition(kJacobAt);
    jacob->walking();
    boy = jacob.get();
    boy->runAction(smiling(boy));
}

void OutReataurant::coupleWalk()
{
    // The walk holds the scene plainly: an action on its own layer cannot outlive it, and a
    // reference would keep a level that never ran alive.
    OutReataurant* scene = this;
    engine::Node* walkers = couple;
    engine::Ref<engine::Sprite> left(leftDoor), right(rightDoor);
    couple->runAction(seq({
        delay(3.0),
        call([left, right] {
            left->runAction(doorRun(-kDoorSlide));
            right->runAction(doorRun(kDoorSlide));
        }),
        moveTo(2.0, kCoupleOut),
        // Out of the doorway and in front of the street.
        call([scene, walkers] {
            walkers->setLocalZOrder(3);
            scene->setDialogue();
        }),
        spawn({moveTo(3.0, kCoupleNear), scaleTo(3.0, 0.5f)}),
        spawn({moveTo(3.0, kCoupleNearer), scaleTo(3.0, 0.75f)}),
        spawn({moveTo(3.0, kCoupleFront), scaleTo(3.0, 1.0f)}),
        // Off the canvas; the puppets keep walking.
        moveTo(walkSeconds(kCoupleFront, kCoupleGone), kCoupleGone),
    }));
}

void OutReataurant::girlsSlideIn()
{
    girl1Back = createSprite(this, "Girl1_Back.png", kIsabellaStart, 5, 1.0f, 1.0f);
    girl2Back = createSprite(this, "Girl2_Back.png", kOliviaStart, 5, 1.0f, 1.0f);
    girl1Back->runAction(seq({delay(4.0), easeElasticIn(moveTo(1.0, kIsabellaAt))}));
    girl2Back->runAction(seq({delay(4.0), easeElasticIn(moveTo(1.0, kOliviaAt))}));
}

void OutReataurant::startOpening()
{
    // Nothing to schedule: the couple's walk starts the first line as it leaves the doorway.
}

Puppet* OutReataurant::puppetFor(Who who) const
{
    switch (who) {
    case Who::Jacob: return boy;
    case Who::Sophia: return girl3;
    default: return nullptr;  // the speakers are pictures
    }
}

void OutReataurant::storeProgress()
{
    engine::Store& store = ctx().storage();
    whichLevel = 11;
    store.setInt("whichLevel", 11);
    store.flush();
    store.setInt("whichLastLevel", 11);
    store.flush();
}

engine::Ref<engine::Scene> OutReataurant::nextLevelScene() { return createLevelScreenScene(ctx()); }

}  // namespace game
