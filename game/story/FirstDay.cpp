#include "game/story/FirstDay.h"

#include "engine/Actions.h"
#include "game/shell/SceneHelpers.h"

namespace game {

using namespace engine::act;

namespace {

constexpr Who Isabella = Who::Isabella;
constexpr Who Olivia = Who::Olivia;

constexpr FaceCue thinking(Who who, float seconds) { return {who, Face::Thinking, seconds}; }
constexpr FaceCue angry(Who who, float seconds) { return {who, Face::Angry, seconds}; }

// The speaker's face once the line has run out.
struct Then {
    Face face = Face::None;
    float seconds = 0;
};
constexpr Then happyAfter{Face::Happy, 3.0f};
constexpr Then angryAfter{Face::Angry, 30.0f};

// A spoken row: the listener's face starts with the row, the speaker's after-line face as
// many seconds after the typing starts as the line lasts.
constexpr ScriptRow say(Who speaker, const char* text, const char* voice, float seconds, FaceCue listener,
                        Then then = {})
{
    ScriptRow row;
    row.speaker = speaker;
    row.text = text;
    row.voice = voice;
    row.duration = seconds;
    row.atStart = {listener, FaceCue{}};
    if (then.face != Face::None) {
        row.afterLine = {FaceCue{speaker, then.face, then.seconds}, FaceCue{}};
        row.afterDelay = seconds;
    }
    return row;
}

constexpr ScriptRow kScript[] = {
    say(Isabella, "Hey Olivia! Look at that guy.", "L1_Isabella_Hey Olivia Look at that guy.mp3", 1.8f, thinking(Olivia, 2.0f)),
    say(Olivia, "Hmm! He is so cute.", "L1_Olivia_Hmm He is so cute.mp3", 1.52f, thinking(Isabella, 2.0f)),
    say(Isabella, "I would like to be friend of him.", "L1_Isabella_I would like to be friend of him.mp3", 1.7f, thinking(Olivia, 2.0f), happyAfter),
    say(Olivia, "Aha! And then?", "L1_Olivia_aha And then.mp3", 1.04f, thinking(Isabella, 2.0f)),
    say(Isabella, "Then. Hahaha.", "L1_Isabella_then Hahaha.mp3", 0.52f, thinking(Olivia, 2.0f), happyAfter),
    say(Olivia, "Actually, I want to confess something, me too.", "L1_Olivia_Actually I want to confess something me too.mp3", 2.72f, thinking(Isabella, 2.0f), happyAfter),
    say(Isabella, "Aha! This is too much.", "L1_Isabella_aha This is too much.mp3", 1.57f, thinking(Olivia, 2.0f), angryAfter),
    say(Olivia, "Oh really?", "L1_Olivia_oh really.mp3", 0.65f, angry(Isabella, 20.0f), angryAfter),
    say(Isabella, "Ya! I saw him first.", "L1_Isabella_Ya I saw him first.mp3", 1.44f, angry(Olivia, 20.0f), angryAfter),
    say(Olivia, "So what?", "L1_Olivia_So what.mp3", 0.65f, angry(Isabella, 20.0f), angryAfter),
    say(Isabella, "So what? He is mine.", "L1_Isabella_So what He is mine.mp3", 1.38f, angry(Olivia, 20.0f), angryAfter),
    say(Olivia, "LOL, He is mine okay.", "L1_Olivia_LOL He is mine okay.mp3", 1.59f, angry(Isabella, 20.0f), angryAfter),
    say(Isabella, "Oya!!!", "L1_Isabella_Oya.mp3", 0.42f, angry(Olivia, 20.0f), angryAfter),
    say(Olivia, "Oya.", "L1_Olivia_Oya.mp3", 0.42f, angry(Isabella, 20.0f), angryAfter),
    say(Isabella, "Let us see, Who gets it?", "L1_Isabella_Let us see Who gets it.mp3", 1.49f, angry(Olivia, 20.0f), angryAfter),
    say(Olivia, "ok. Let us see.", "L1_Olivia_ok Let us see.mp3", 1.15f, angry(Isabella, 20.0f), angryAfter),
    endingRow(),
};

constexpr SpeakerSpot kSpots[] = {
    {Isabella, {120, 569}},
    {Olivia, {226, 575}},
};

constexpr StoryScene::Setup kSetup{
    .level = 1,
    .bubbleSigns = {-1, -1},
    .nextButtonAt = {91, 274.2f},
    .spots = kSpots,
    .script = kScript,
};

constexpr engine::Vec2 kBoyStart{804, 333}, kBoyTurn{504, 333}, kBoyFront{708, 79};
constexpr engine::Vec2 kIsabellaStart{0, 332}, kIsabellaSide{164, 332}, kIsabellaFront{94, 219};
constexpr engine::Vec2 kOliviaStart{62, 349}, kOliviaSide{226, 349}, kOliviaFront{204, 223};

// Sulking and flaring up at the girl's own rhythm, drawn once for the life of the loop.
template <class Girl>
A sulking(Girl* girl)
{
    engine::Ref<Girl> g(girl);
    const float untilSad = 2 + 3 * float(randomFraction(girl->context()));
    const float untilAngry = 2 + 3 * float(randomFraction(girl->context()));
    return forever(seq({delay(untilSad), call([g] { g->sadFace(5.0f); }), delay(untilAngry),
                        call([g] { g->angryFace(5.0f); })}));
}

}  // namespace

FirstDay::FirstDay(engine::Context& ctx) : StoryScene(ctx, kSetup) {}

std::span<const ScriptRow> FirstDay::script() { return kScript; }

void FirstDay::buildStage()
{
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
    engine::Ref<CharacterBoy> jacob(boy);
    engine::Ref<engine::Sprite> doorSprite(door);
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
    engine::Ref<Puppet> walker(girl);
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
    textPopup->runAction(sulking(girl1));
    textPopup->runAction(sulking(girl2));
}

}  // namespace game
