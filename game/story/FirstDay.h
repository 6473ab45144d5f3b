#pragma once
// Level 1, the new boy's first day: Jacob walks in behind the front of the school, the
// door closes behind him, and Isabella and Olivia, walking in from the left, talk about him
// until their chat turns into a quarrel over who saw him first.
#include "game/puppets/CharacterBoy.h"
#include "game/puppets/CharacterGirl1.h"
#include "game/puppets/CharacterGirl2.h"
#include "game/story/StoryScene.h"

namespace game {

class FirstDay : public StoryScene {
public:
    static engine::Ref<FirstDay> create(engine::Context& ctx) { return createLayer<FirstDay>(ctx); }
    static engine::Ref<engine::Scene> createScene(engine::Context& ctx)
    {
        return createSceneWith<FirstDay>(ctx, "FirstDay");
    }
    explicit FirstDay(engine::Context& ctx);
    std::string typeName() const override { return "FirstDay"; }

    // The door; it is also the lock of the next button.
    engine::Sprite* door = nullptr;
    CharacterBoy* boy = nullptr;
    CharacterGirl1* girl1 = nullptr;
    CharacterGirl2* girl2 = nullptr;

protected:
    void buildStage() override;
    void startOpening() override;
    Puppet* puppetFor(Who who) const override;
    void closingExpressions() override;

private:
    void boyEntrance();
    // Walks a girl in from the left: along the back, then turning towards the viewer.
    void girlEntrance(Puppet* girl, engine::Vec2 side, engine::Vec2 front);
};

}  // namespace game
