#include "game/story/GiftView.h"

#include "engine/Actions.h"
#include "game/shell/SceneHelpers.h"
#include "game/story/StoryScripts.h"

namespace game {

using namespace engine::act;

namespace {

StoryScene::Setup giftViewSetup()
{
    return {
        .level = 4,
        .bubbleSigns = {-1, -1},
        .nextButtonAt = {91, 274.2f},
        .spots = giftViewScript().spots,
        .script = giftViewScript().rows,
    };
}

constexpr engine::Vec2 kDoorAt{504, 517};
constexpr engine::Vec2 kIsabellaInside{653, 355}, kIsabellaDoorway{435, 322}, kIsabellaOutside{463, 274};
constexpr engine::Vec2 kOliviaAway{-1000, 196}, kOliviaStop{312, 196};
// Where the gift hangs in a hand, turned back against the bent forearm so that it stays upright.
constexpr engine::Vec2 kGiftInHand{23, 139.8f};
constexpr float kForearmBent = 70, kGiftTurn = -70;
// A moment after the puppet's own steps that end with a move.
constexpr float kJustAfter = 0.05f;

// Stops the arm's sway so that the bend holds, and bends the forearm.
void bendArm(Puppet* girl)
{
    for (engine::Sprite* segment : girl->handL) segment->stopAllActions();
    girl->handL[1]->setRotation(kForearmBent);
}

// A smile now and then, at the girl's own rhythm, drawn once for the life of the loop.
A smilingNowAndThen(Puppet* girl)
{
    engine::Ref<Puppet> g(girl);
    const float before = 2 + 3 * float(randomFraction(girl->context()));
    const float after = 2 + 3 * float(randomFraction(girl->context()));
    return forever(seq({delay(before), call([g] { g->happyFace(2.0f); }), delay(after)}));
}

}  // namespace

GiftView::GiftView(engine::Context& ctx) : StoryScene(ctx, giftViewSetup()) {}

void GiftView::buildStage()
{
    createSprite(this, "L4_Bg_1.png", center(), 0, 1.0f, 1.0f);
    door = createSprite(this, "L4_Bg_2.png", kDoorAt, 2, 1.0f, 1.0f);
    lockSprite = door;
    createSprite(this, "L4_Bg_3.png", center(), 2, 1.0f, 1.0f);

    // Isabella waits inside, behind the door and the front of the house.
    auto isabella = CharacterGirl1::create(ctx());
    addChild(isabella, 0);
    isabella->createCharacter(1, 2);
    isabella->setScaleXY(0.14f, 0.14f);
    isabella->setPosition(kIsabellaInside);
    isabella->walking();
    girl1 = isabella.get();

    auto olivia = CharacterGirl2::create(ctx());
    addChild(olivia, 5);
    olivia->createCharacter(1, 2);
    olivia->setScaleXY(-0.25f, 0.25f);
    olivia->setPosition(kOliviaAway);
    olivia->walking();
    girl2 = olivia.get();
    bendArm(girl2);
    gift = createSprite(girl2->handL[2], "L4_Gift.png", kGiftInHand, 0, 1.0f, 1.0f);
    gift->setRotation(kGiftTurn);
}

void GiftView::startOpening()
{
    CharacterGirl2* olivia = girl2;
    girl2->runAction(seq({delay(2.0), moveTo(walkSeconds(kOliviaAway, kOliviaStop), kOliviaStop),
                          call([olivia] { olivia->stopWalking(); })}));
    // One second after she has stopped.
    scheduleDialogue(3.0f + walkSeconds(kOliviaAway, kOliviaStop));
}

Puppet* GiftView::puppetFor(Who who) const
{
    switch (who) {
    case Who::Isabella: return girl1;
    case Who::Olivia: return girl2;
    default: return nullptr;
    }
}

void GiftView::setAction()
{
    switch (actionStep++) {
    case 0: isabellaComesOut(); break;
    case 1: giftChangesHands(); break;
    case 2: bothLeave(); break;
    default: break;
    }
}

void GiftView::isabellaComesOut()
{
    door->setImage("L4_Bg_2_1.png");
    playSound(ctx(), "drawer open.mp3");
    engine::Ref<GiftView> self(this);
    CharacterGirl1* isabella = girl1;
    const float toDoorway = walkSeconds(kIsabellaInside, kIsabellaDoorway);
    const float toOutside = walkSeconds(kIsabellaDoorway, kIsabellaOutside);
    girl1->runAction(seq({
        spawn({moveTo(toDoorway, kIsabellaDoorway),
               call([isabella, toDoorway] { isabella->setScaleToActionXY(0.19f, 0.19f, toDoorway); })}),
        // Out of the doorway, in front of the door.
        call([isabella] { isabella->setLocalZOrder(3); }),
        spawn({moveTo(toOutside, kIsabellaOutside),
               call([isabella, toOutside] { isabella->setScaleToActionXY(0.25f, 0.25f, toOutside); })}),
        call([self, isabella] {
            isabella->stopWalking();
            self->setDialogue();
        }),
    }));
}

void GiftView::giftChangesHands()
{
    girl2->handL[1]->setRotation(0);
    // The same gift moves over: kept alive while it changes parents.
    engine::Ref<engine::Sprite> present(gift);
    present->removeFromParent(false);
    girl1->handL[2]->addChild(present, 0);
    present->setPosition(kGiftInHand);
    present->setRotation(kGiftTurn);
    bendArm(girl1);
    engine::Ref<GiftView> self(this);
    girl1->runAction(seq({delay(1.0), call([self] { self->setDialogue(); })}));
}

void GiftView::bothLeave()
{
    girl1->walking();
    girl2->walking();
    engine::Ref<GiftView> self(this);
    CharacterGirl1* isabella = girl1;
    const float toDoorway = walkSeconds(kIsabellaOutside, kIsabellaDoorway);
    const float inside = walkSeconds(kIsabellaDoorway, kIsabellaInside);
    girl1->setScaleXY(-0.25f, 0.25f);
    keepGiftUpright(toDoorway, inside);
    girl1->runAction(seq({
        spawn({moveTo(toDoorway, kIsabellaDoorway),
               call([isabella, toDoorway] { isabella->setScaleToActionXY(-0.19f, 0.19f, toDoorway); })}),
        // Back behind the door.
        call([isabella] { isabella->setLocalZOrder(1); }),
        spawn({moveTo(inside, kIsabellaInside),
               call([isabella, inside] { isabella->setScaleToActionXY(-0.14f, 0.14f, inside); })}),
        call([self, isabella] {
            self->door->setImage("L4_Bg_2.png");
            playSound(self->ctx(), "drawer open.mp3");
            isabella->stopWalking();
            self->setDialogue();
        }),
    }));
    CharacterGirl2* olivia = girl2;
    girl2->setScaleXY(0.25f, 0.25f);
    girl2->runAction(seq({moveTo(walkSeconds(kOliviaStop, kOliviaAway), kOliviaAway),
                          call([olivia] { olivia->stopWalking(); })}));
}

void GiftView::keepGiftUpright(float toDoorway, float inside)
{
    // Every turn and every end of a change of scale restarts the arm sway, which would swing
    // her bent arm straight and the gift on its side while she carries it in: she bends it
    // again at once after each of them.
    bendArm(girl1);
    CharacterGirl1* isabella = girl1;
    const auto bend = [isabella] { return call([isabella] { bendArm(isabella); }); };
    gift->runAction(seq({delay(toDoorway + kJustAfter), bend(), delay(inside), bend()}));
}

void GiftView::lineFinished(int row)
{
    (void)row;  // only the farewell has a step of its own
    girl2->happyFace(5.0f);
    girl1->happyFace(5.0f);
    textPopup->runAction(smilingNowAndThen(girl1));
    textPopup->runAction(smilingNowAndThen(girl2));
}

}  // namespace game
