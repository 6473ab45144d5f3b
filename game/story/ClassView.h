#pragma once
// Level 2, a school day in the classroom, told in six short acts with cuts to black between
// them: the girls whisper about the new boy behind their desk, get bored and leave in turn,
// and Olivia, later Isabella, gives him her phone number.
//
// A cut (setAction) is a black colour layer tagged kCutTag that fades in and out over the
// stage; while it exists the level takes no tap at all. The act changes at full black, and
// the next row follows one second later.
#include "game/puppets/CharacterBoy.h"
#include "game/puppets/CharacterGirl1.h"
#include "game/puppets/CharacterGirl2.h"
#include "game/story/StoryScene.h"

namespace game {

class ClassView : public StoryScene {
public:
    static engine::Ref<ClassView> create(engine::Context& ctx) { return createLayer<ClassView>(ctx); }
    static engine::Ref<engine::Scene> createScene(engine::Context& ctx)
    {
        return createSceneWith<ClassView>(ctx, "ClassView");
    }
    explicit ClassView(engine::Context& ctx);
    std::string typeName() const override { return "ClassView"; }

    // The black layer of a running cut.
    static constexpr int kCutTag = 333;

    CharacterBoy* boy = nullptr;
    CharacterGirl1* girl1 = nullptr;
    CharacterGirl2* girl2 = nullptr;
    // The number of the next scene cut.
    int actionStep = 0;

    // A scene cut: darkens the screen, changes the act, schedules the next row, brightens.
    void setAction() override;

protected:
    void buildStage() override;
    void startOpening() override;
    Puppet* puppetFor(Who who) const override;
    void closingExpressions() override;
    bool touchGateClosed() const override;

private:
    // Who enters or leaves at the cut of this number.
    void changeAct(int step);
};

}  // namespace game
