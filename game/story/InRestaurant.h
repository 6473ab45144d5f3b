#pragma once
// Level 9, the restaurant: Jacob leaves his table at the back, walks over to Sophia and sits
// down with her; they talk and order coffee, time passes in a fade to black, and he offers
// to take her home.
#include "game/puppets/CharacterBoy.h"
#include "game/puppets/CharacterGirl3.h"
#include "game/story/StoryScene.h"

namespace game {

class InRestaurant : public StoryScene {
public:
    static engine::Ref<InRestaurant> create(engine::Context& ctx) { return createLayer<InRestaurant>(ctx); }
    static engine::Ref<engine::Scene> createScene(engine::Context& ctx)
    {
        return createSceneWith<InRestaurant>(ctx, "InRestaurant");
    }
    explicit InRestaurant(engine::Context& ctx);
    std::string typeName() const override { return "InRestaurant"; }

    CharacterBoy* boy = nullptr;
    CharacterGirl3* girl3 = nullptr;
    // setAction calls so far.
    int actionStep = 0;

    // The black layer of the fade that lets time pass.
    static constexpr int kFadeTag = 1000;

    // Row 15: the screen darkens and brightens again, then row 16 follows by itself.
    void setAction() override;

protected:
    void buildStage() override;
    void startOpening() override;
    Puppet* puppetFor(Who who) const override;

private:
    void boyWalk();
};

}  // namespace game
