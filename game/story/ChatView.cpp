#include "game/story/ChatView.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "game/shell/SceneHelpers.h"
#include "game/story/StoryScripts.h"

namespace game {

using namespace engine::act;

namespace {

StoryScene::Setup chatViewSetup()
{
    // No bubble: the chat rows are the script, and the next button grows to full size.
    return {.level = 3, .bubbleSigns = {1, 1}, .nextButtonAt = {}, .spots = {}, .script = {}};
}

constexpr float kChatFontSize = 30;
constexpr float kPhoneRise = 1000;
constexpr float kFirstAnswerAfter = 2.0f;
// After the last letter: time for both answers to come before the next button does.
constexpr float kNextButtonPause = 4.5f;
constexpr const char* kKeyClick = "TapButton15.mp3";
// The faces loop of the chat; the ending replaces it and leaves the puppet's own loops alone.
constexpr int kIdleFacesTag = 3301;

struct LabelPlace {
    engine::Vec2 at;
    engine::HAlign align;
};
constexpr LabelPlace kMessagePlace{{151.5f, 496.5f}, engine::HAlign::Right};
constexpr LabelPlace kAnswerPlace{{245.5f, 281.5f}, engine::HAlign::Left};

// Thinking or smiling now and then; the outer delays are drawn once, the face and its
// length afresh each time. The loop runs on the puppet itself and holds it plainly: it
// cannot outlive it, and a reference would keep a level that never ran alive.
A idleFaces(Puppet* puppet)
{
    engine::Context& ctx = puppet->context();
    const float before = 2 + 3 * float(randomFraction(ctx)), after = 2 + 3 * float(randomFraction(ctx));
    A loop = forever(seq({delay(before), call([puppet] {
                              engine::Context& c = puppet->context();
                              const bool happy = random32(c) % 2 == 0;
                              const float seconds = 2 + 3 * float(randomFraction(c));
                              happy ? puppet->happyFace(seconds) : puppet->thinkingFace(seconds);
                          }),
                          delay(after)}));
    loop->setTag(kIdleFacesTag);
    return loop;
}

// After the chat: sulking, flaring up or smiling, one of three at random each time.
template <class Girl>
A afterChatMoods(Girl* girl)
{
    engine::Context& ctx = girl->context();
    const float before = 2 + 3 * float(randomFraction(ctx)), after = 2 + 3 * float(randomFraction(ctx));
    return forever(seq({delay(before), call([girl] {
                            engine::Context& c = girl->context();
                            const std::uint32_t mood = random32(c) % 3;
                            const float seconds = 1.5f + 1.5f * float(randomFraction(c));
                            if (mood == 0) girl->sadFace(seconds);
                            if (mood == 1) girl->angryFace(seconds);
                            if (mood == 2) girl->happyFace(seconds);
                        }),
                        delay(after)}));
}

}  // namespace

ChatView::ChatView(engine::Context& ctx) : StoryScene(ctx, chatViewSetup()) {}

void ChatView::buildStage()
{
    lockSprite = createSprite(this, "L3_Bg_1.png", center(), 0, 1.0f, 1.0f);
    createSprite(this, "L3_Bg_2.png", center(), 1, 1.0f, 1.0f);
    createSprite(this, "L3_Bg_3.png", center(), 5, 1.0f, 1.0f);

    // Close-ups: the feet far below the canvas, only the upper bodies show.
    auto jacob = CharacterBoy::create(ctx());
    addChild(jacob, 1);
    jacob->createCharacter(1, 2);
    jacob->setScaleXY(1.0f, 1.0f);
    jacob->setPosition({528, -301});
    boy = jacob.get();

    auto isabella = CharacterGirl1::create(ctx());
    addChild(isabella, 0);
    isabella->createCharacter(1, 2);
    isabella->setScaleXY(-0.85f, 0.85f);
    isabella->setRotation(-7);
    isabella->setPosition({954, -635});
    girl1 = isabella.get();

    auto olivia = CharacterGirl2::create(ctx());
    addChild(olivia, 0);
    olivia->createCharacter(1, 2);
    olivia->setScaleXY(0.85f, 0.85f);
    olivia->setRotation(5);
    olivia->setPosition({114, -759});
    girl2 = olivia.get();

    addLight("L3_Boy_Light_1.png", {529, 530}, true, 1.0f, 0.8f);
    addLight("L3_Boy_Light_2.png", {529, 530}, false, 0.8f, 1.0f);
    addLight("L3_Girl_1_Light_1.png", {852, 569}, true, 0.8f, 1.0f);
    addLight("L3_Girl_1_Light_2.png", {852, 569}, false, 1.0f, 0.8f);
    addLight("L3_Girl_2_Light_1.png", {212, 573}, true, 0.6f, 0.8f);
    addLight("L3_Girl_2_Light_2.png", {212, 573}, false, 0.8f, 0.6f);

    phone1 = addPhone(802, "L3_MobileIcon2.png");
    phone2 = addPhone(222, "L3_MobileIcon3.png");
}

void ChatView::addLight(const char* image, engine::Vec2 at, bool fadingInFirst, float inSeconds, float outSeconds)
{
    engine::Sprite* light = createSprite(this, image, at, 4, 1.0f, 1.0f);
    // The two lights of a face fade in opposite phase, so that it flickers.
    light->runAction(fadingInFirst ? forever(seq({fadeIn(inSeconds), fadeOut(outSeconds)}))
                                   : forever(seq({fadeOut(outSeconds), fadeIn(inSeconds)})));
    lights.push_back(light);
}

engine::Sprite* ChatView::addPhone(float x, const char* girlIcon)
{
    engine::Sprite* phone = createSprite(this, "L3_Mobile.png", {x, -886}, 5, 1.0f, 1.0f);
    createSprite(phone, "L3_MobileIcon1.png", {308.5f, 538.5f}, 0, 1.0f, 1.0f);
    createSprite(phone, girlIcon, {91.5f, 325.5f}, 0, 1.0f, 1.0f);
    return phone;
}

void ChatView::createBubble()
{
    nextButton = createSprite(this, "setting_PopupNext.png", {designWidth() / 2, 175}, 5, 1.0f, 1.0f);
    nextButton->setScale(0);
}

void ChatView::startOpening()
{
    boy->runAction(idleFaces(boy));
    girl1->runAction(idleFaces(girl1));
    girl2->runAction(idleFaces(girl2));
    // Both phones spring up into view, ending at y 114.
    for (engine::Sprite* phone : {phone1, phone2})
        phone->runAction(seq({delay(0.5), easeElasticOut(moveBy(1.0, {0, kPhoneRise}), 1.0f)}));
    scheduleDialogue(2.0f);
}

void ChatView::makeChatLabels()
{
    const struct {
        engine::Sprite* phone;
        LabelPlace place;
    } slots[4] = {{phone1, kMessagePlace}, {phone1, kAnswerPlace}, {phone2, kAnswerPlace}, {phone2, kMessagePlace}};
    for (std::size_t i = 0; i < chatLabels.size(); ++i) {
        if (chatLabels[i]) chatLabels[i]->removeFromParent();
        auto label = engine::Label::createWithTTF(ctx(), "", "ARLRDBD.ttf", kChatFontSize, {210, 160},
                                                  slots[i].place.align, engine::VAlign::Top);
        label->setOverflow(engine::Overflow::Shrink);
        slots[i].phone->addChild(label, 0);
        label->setPosition(slots[i].place.at);
        label->setTextColor({0, 0, 0, 255});
        label->enableOutline({255, 255, 255, 255}, 1);
        label->enableShadow({0, 0, 0, 255}, {2, -2});
        chatLabels[i] = label.get();
    }
}

void ChatView::setDialogue()
{
    makeChatLabels();
    const int index = dialogueStep++;
    const auto rows = chatViewScript();
    if (index < 0 || std::size_t(index) >= rows.size()) return;
    const ChatRow& row = rows[std::size_t(index)];
    if (row.ending) return ending();
    // No bubble to wait for: the typing starts with the row.
    writeText(row.message, row.duration, row.toPhone1, row.toPhone2);
    showAnswers(row);
}

void ChatView::showAnswers(const ChatRow& row)
{
    engine::Ref<ChatView> self(this);
    const ChatAnswer first = row.first, second = row.second;
    auto answer = [self](ChatAnswer a) {
        return call([self, a] {
            if (engine::Label* label = self->answerLabel(a.who)) label->setString(a.text);
        });
    };
    std::vector<A> steps{delay(row.duration + kFirstAnswerAfter), answer(first)};
    if (!second.empty()) {
        steps.push_back(delay(0.5 + randomFraction()));
        steps.push_back(answer(second));
    }
    phone1->runAction(seq(steps));
}

engine::Label* ChatView::answerLabel(Who who) const
{
    if (who == Who::Isabella) return chatLabels[1];
    if (who == Who::Olivia) return chatLabels[2];
    return nullptr;
}

void ChatView::writeText(std::string text, float seconds, bool toPhone1, bool toPhone2)
{
    if (toPhone1) fitWholeLine(chatLabels[0], text, kChatFontSize);
    if (toPhone2) fitWholeLine(chatLabels[3], text, kChatFontSize);
    engine::Ref<ChatView> self(this);
    typeBytes(
        text, seconds, phone1,
        [self, toPhone1, toPhone2](char byte) { self->appendToMessage(byte, toPhone1, toPhone2); },
        kNextButtonPause, {1, 1});
}

void ChatView::appendToMessage(char byte, bool toPhone1, bool toPhone2)
{
    playSound(ctx(), kKeyClick);
    if (toPhone1 && chatLabels[0]) chatLabels[0]->setString(chatLabels[0]->string() + byte);
    if (toPhone2 && chatLabels[3]) chatLabels[3]->setString(chatLabels[3]->string() + byte);
}

Puppet* ChatView::puppetFor(Who who) const
{
    switch (who) {
    case Who::Isabella: return girl1;
    case Who::Olivia: return girl2;
    case Who::Jacob: return boy;
    default: return nullptr;
    }
}

void ChatView::closingExpressions()
{
    // The phones drop out of view, the girls keep changing faces, the lights go out.
    for (engine::Sprite* phone : {phone1, phone2})
        phone->runAction(easeElasticIn(moveBy(1.0, {0, -kPhoneRise}), 1.0f));
    // Only the chat's faces loop stops: the head swap runs on the puppet node too.
    girl1->stopActionByTag(kIdleFacesTag);
    girl1->runAction(afterChatMoods(girl1));
    girl2->stopActionByTag(kIdleFacesTag);
    girl2->runAction(afterChatMoods(girl2));
    for (engine::Sprite* light : lights) {
        light->stopAllActions();
        light->runAction(fadeOut(1 + 2 * randomFraction()));
    }
}

}  // namespace game
