#include "game/story/InRestaurant.h"

#include "engine/Actions.h"
#include "engine/LayerColor.h"
#include "game/shell/SceneHelpers.h"
#include "game/story/StoryScripts.h"

namespace game {

using namespace engine::act;

namespace {

StoryScene::Setup inRestaurantSetup()
{
    return {
        .level = 9,
        .bubbleSigns = {1, -1},
        .nextButtonAt = {382, 260},
        .bubbleZ = 7,
        .spots = inRestaurantScript().spots,
        .script = inRestaurantScript().rows,
    };
}

constexpr engine::Vec2 kBoySeat{925, 200}, kBoyTurned{955, 200}, kBoyUp{981, 262}, kBoyAisle{821, 248};
constexpr engine::Vec2 kBoyFront{908, 115}, kBoyBeside{709, 55}, kBoySeated{693, 33};
constexpr engine::Vec2 kSophiaSeat{363, 137};

// Hips and knees bent for a seat, or straight again; at once when seconds is 0.
void poseLegs(Puppet* puppet, float hip, float knee, float seconds)
{
    for (auto* leg : {&puppet->legL, &puppet->legR}) {
        if (seconds > 0) {
            (*leg)[0]->runAction(rotateTo(seconds, hip));
            (*leg)[1]->runAction(rotateTo(seconds, knee));
        } else {
            (*leg)[0]->setRotation(hip);
            (*leg)[1]->setRotation(knee);
        }
    }
}

// Happy or thinking for two seconds, at the puppet's own rhythm of 3 to 5 s drawn once.
A idleFaces(Puppet* puppet)
{
    Puppet* who = puppet;
    const float period = 3 + 2 * float(randomFraction(puppet->context()));
    return forever(seq({call([who] {
                            if (random32(who->context()) % 2 == 0) who->happyFace(2);
                            else who->thinkingFace(2);
                        }),
                        delay(period)}));
}

}  // namespace

InRestaurant::InRestaurant(engine::Context& ctx) : StoryScene(ctx, inRestaurantSetup()) {}

void InRestaurant::buildStage()
{
    lockSprite = createSprite(this, "L9_Bg.png", center(), 0, 1.0f, 1.0f);
    createSprite(this, "L9_Chair.png", {936, 405}, 0, -0.6f, 0.6f);
    createSprite(this, "L9_Table.png", {1043, 380}, 2, 0.6f, 0.6f);
    createSprite(this, "L9_Chair.png", {382, 324}, 4, -1.0f, 1.0f);
    createSprite(this, "L9_Chair.png", {661, 324}, 4, 1.0f, 1.0f);
    createSprite(this, "L9_Table.png", {514, 271}, 6, 1.0f, 1.0f);

    auto jacob = CharacterBoy::create(ctx());
    addChild(jacob, 0);
    jacob->createCharacter(2, 2);
    jacob->setScaleXY(0.5f, 0.5f);
    jacob->setPosition(kBoySeat);
    boy = jacob.get();
    poseLegs(boy, -90, 90, 0);
    boy->dropShadow->setOpacity(0);
    boy->runAction(idleFaces(boy));
    boyWalk();

    auto sophia = CharacterGirl3::create(ctx());
    addChild(sophia, 4);
    sophia->createCharacter(2);
    sophia->setScaleXY(-0.34f, 0.34f);
    sophia->setPosition(kSophiaSeat);
    girl3 = sophia.get();
    for (engine::Sprite* skirt : {girl3->legL[0], girl3->legR[0]}) {
        skirt->stopAllActions();
        skirt->setScale(0.7f, 0.8f);
    }
    girl3->runAction(idleFaces(girl3));
}

void InRestaurant::boyWalk()
{
    // The walk holds the walker and the scene plainly: an action on the boy cannot outlive
    // him, nor he the scene, and a reference to the scene would keep a level that never ran alive.
    CharacterBoy* jacob = boy;
    InRestaurant* scene = this;
    // The expression timer shares the shadow, and a face ending during a fade stops it
    // halfway: each fade's end value is set once the step it belongs to is over.
    boy->runAction(seq({
        delay(3.0),
        call([jacob] {
            jacob->setScaleXY(-0.5f, 0.5f);
            jacob->setPosition(kBoyTurned);
        }),
        delay(3.0),
        call([jacob] {
            jacob->dropShadow->runAction(fadeTo(1.0, 255));
            poseLegs(jacob, 0, 0, 1.0f);
        }),
        moveTo(1.0, kBoyUp),
        call([jacob] {
            jacob->dropShadow->setOpacity(255);
            jacob->walking();
            jacob->setScaleToActionXY(-0.52f, 0.52f, 2.0f);
        }),
        moveTo(2.0, kBoyAisle),
        call([jacob] {
            jacob->setScaleXY(0.52f, 0.52f);
            jacob->setLocalZOrder(2);
            jacob->setScaleToActionXY(0.65f, 0.65f, 2.0f);
        }),
        moveTo(2.0, kBoyFront),
        call([jacob] {
            jacob->setScaleXY(-0.65f, 0.65f);
            jacob->setLocalZOrder(4);
            jacob->setScaleToActionXY(-0.66f, 0.66f, 2.0f);
        }),
        moveTo(2.0, kBoyBeside),
        call([jacob] {
            jacob->stopWalking();
            jacob->dropShadow->runAction(fadeTo(1.0, 0));
            poseLegs(jacob, -90, 90, 1.0f);
        }),
        moveTo(1.0, kBoySeated),
        call([scene, jacob] {
            jacob->dropShadow->setOpacity(0);
            scene->setDialogue();
            // The idle faces end: from the first line on, faces follow the script.
            jacob->stopAllActions();
            scene->girl3->stopAllActions();
        }),
    }));
}

void InRestaurant::startOpening()
{
    // Nothing to schedule: the boy's walk starts the first line when he has sat down.
}

Puppet* InRestaurant::puppetFor(Who who) const
{
    switch (who) {
    case Who::Jacob: return boy;
    case Who::Sophia: return girl3;
    default: return nullptr;
    }
}

void InRestaurant::setAction()
{
    ++actionStep;
    auto black = engine::LayerColor::create(ctx(), {0, 0, 0, 255});
    addChild(black, 333);
    black->setTag(kFadeTag);
    black->setScale(5.0f);
    black->setOpacity(0);
    engine::Ref<InRestaurant> self(this);
    black->runAction(seq({fadeIn(1.0), fadeOut(1.0), call([self] { self->setDialogue(); }), removeSelf(true)}));
}

}  // namespace game
