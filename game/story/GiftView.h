#pragma once
// Level 4, the reconciliation: Olivia walks a long way in with a gift and calls Isabella,
// who comes out of her door; the gift passes from Olivia's hand to Isabella's, Isabella goes
// back in and the door closes, and Olivia walks away.
#include "game/puppets/CharacterGirl1.h"
#include "game/puppets/CharacterGirl2.h"
#include "game/story/StoryScene.h"

namespace game {

class GiftView : public StoryScene {
public:
    static engine::Ref<GiftView> create(engine::Context& ctx) { return createLayer<GiftView>(ctx); }
    static engine::Ref<engine::Scene> createScene(engine::Context& ctx)
    {
        return createSceneWith<GiftView>(ctx, "GiftView");
    }
    explicit GiftView(engine::Context& ctx);
    std::string typeName() const override { return "GiftView"; }

    // Isabella's door; it is also the lock of the next button.
    engine::Sprite* door = nullptr;
    CharacterGirl1* girl1 = nullptr;
    CharacterGirl2* girl2 = nullptr;
    // The next staged action.
    int actionStep = 0;
    // Carried on a hand: Olivia's first, then Isabella's.
    engine::Sprite* gift = nullptr;

    // The staged action actionStep; each one starts the next row itself when it ends.
    void setAction() override;

protected:
    void buildStage() override;
    void startOpening() override;
    Puppet* puppetFor(Who who) const override;
    void lineFinished(int row) override;

private:
    void isabellaComesOut();
    void giftChangesHands();
    void bothLeave();
    void keepGiftUpright(float toDoorway, float inside);
};

}  // namespace game
