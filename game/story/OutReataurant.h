#pragma once
// Level 10, the last: outside the restaurant Jacob and Sophia step out of the sliding doors
// and walk away together, while Isabella and Olivia, seen from behind, slide into view and
// talk it over. The two speakers are plain sprites, so no face changes while they talk. The
// ending opens every level and leads back to the level screen.
#include "game/puppets/CharacterBoy.h"
#include "game/puppets/CharacterGirl3.h"
#include "game/story/StoryScene.h"

namespace game {

class OutReataurant : public StoryScene {
public:
    static engine::Ref<OutReataurant> create(engine::Context& ctx) { return createLayer<OutReataurant>(ctx); }
    static engine::Ref<engine::Scene> createScene(engine::Context& ctx)
    {
        return createSceneWith<OutReataurant>(ctx, "OutReataurant");
    }
    explicit OutReataurant(engine::Context& ctx);
    std::string typeName() const override { return "OutReataurant"; }

    engine::Sprite* leftDoor = nullptr;
    engine::Sprite* rightDoor = nullptr;
    // The layer the couple walks on; it shrinks them into the doorway and grows them as they come.
    engine::Node* couple = nullptr;
    CharacterBoy* boy = nullptr;
    CharacterGirl3* girl3 = nullptr;
    engine::Sprite* girl1Back = nullptr;
    engine::Sprite* girl2Back = nullptr;

protected:
    void buildStage() override;
    void startOpening() override;
    Puppet* puppetFor(Who who) const override;
    // Both keys 11: every card open and nothing left to unlock.
    void storeProgress() override;
    // There is no level 11: back to the level screen.
    engine::Ref<engine::Scene> nextLevelScene() override;

private:
    void buildCouple();
    void coupleWalk();
    void girlsSlideIn();
};

}  // namespace game
