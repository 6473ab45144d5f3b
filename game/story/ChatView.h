#pragma once
// Level 3, an evening of text messages: Jacob and the two girls in close-up, each lit by a
// flickering light, and two phones risen into the middle. He types the same message into
// both phones, letter by letter with a key click, and each girl answers in her own phone.
//
// The phones take the place of the speech bubble: there is no textPopup and no
// dialogueLabel; the next button is a child of the layer, and setDialogue and writeText are
// the chat's own. Top bar, next-button tap, back key, screenshot and ending are the
// skeleton's.
#include <array>
#include <vector>

#include "game/puppets/CharacterBoy.h"
#include "game/puppets/CharacterGirl1.h"
#include "game/puppets/CharacterGirl2.h"
#include "game/story/ChatRow.h"
#include "game/story/StoryScene.h"

namespace game {

class ChatView : public StoryScene {
public:
    static engine::Ref<ChatView> create(engine::Context& ctx) { return createLayer<ChatView>(ctx); }
    static engine::Ref<engine::Scene> createScene(engine::Context& ctx)
    {
        return createSceneWith<ChatView>(ctx, "ChatView");
    }
    explicit ChatView(engine::Context& ctx);
    std::string typeName() const override { return "ChatView"; }

    CharacterBoy* boy = nullptr;
    CharacterGirl1* girl1 = nullptr;
    CharacterGirl2* girl2 = nullptr;
    // Two per character, fading in opposite phase: Jacob's, Isabella's, Olivia's.
    std::vector<engine::Sprite*> lights;
    // The right phone, Isabella's chat.
    engine::Sprite* phone1 = nullptr;
    // The left phone, Olivia's chat.
    engine::Sprite* phone2 = nullptr;
    // The current row's messages: 0 and 1 on phone1, 2 and 3 on phone2; the upper ones (0
    // and 3) carry Jacob's message, the lower ones the girls' answers.
    std::array<engine::Label*, 4> chatLabels{};

    // Plays chat row dialogueStep (the message and its answers, or the ending) and counts on.
    void setDialogue() override;
    // Types the text into the upper label of each phone named, a key click per byte, then
    // brings in the next button.
    void writeText(std::string text, float seconds, bool toPhone1, bool toPhone2);

protected:
    void buildStage() override;
    void createBubble() override;
    void startOpening() override;
    Puppet* puppetFor(Who who) const override;
    void closingExpressions() override;

private:
    void addLight(const char* image, engine::Vec2 at, bool fadingInFirst, float inSeconds, float outSeconds);
    engine::Sprite* addPhone(float x, const char* girlIcon);
    void makeChatLabels();
    void showAnswers(const ChatRow& row);
    // The label an answer of this girl goes into.
    engine::Label* answerLabel(Who who) const;
    void appendToMessage(char byte, bool toPhone1, bool toPhone2);
};

}  // namespace game
