#pragma once
// Level 6: a scooter stands in the garage and the girl who walked in with a hammer waits
// while the player breaks it with three tools taken in turn from the right: the hammer
// smashes the headlight and scratches the body twice, a pin lets the air out of the tyre,
// and a dustbin is emptied over it. The next button then leads to level 7.
//
// A tool's opacity is its state (kAtRest, kHeld, kStuck, kHammerDone); a tool that runs an
// action is flying and cannot be picked. Progress lives in the scooter's parts: the
// headlight's tag, the scratches' visibility, the flat tyre's and the dust's opacities.
// The targets and rest places are tables beside the scene (ScootyBreaking.cpp). The menu and
// next buttons, the back key and the ending are LevelLayer's, with the garage's bounce.
#include <array>

#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "game/minigames/GarageStage.h"
#include "game/puppets/CharacterGirl1.h"
#include "game/shell/LevelLayer.h"

namespace game {

class ScootyBreaking : public LevelLayer, public GarageStage {
public:
    static engine::Ref<ScootyBreaking> create(engine::Context& ctx) { return createLayer<ScootyBreaking>(ctx); }
    static engine::Ref<engine::Scene> createScene(engine::Context& ctx)
    {
        return createSceneWith<ScootyBreaking>(ctx, "ScootyBreaking");
    }
    explicit ScootyBreaking(engine::Context& ctx) : LevelLayer(ctx) {}
    std::string typeName() const override { return "ScootyBreaking"; }
    int levelNumber() const override { return 6; }

    enum Tool { kHammer = 1, kPin = 2, kDustbin = 3 };
    // The tools' states, carried by their opacities.
    static constexpr std::uint8_t kAtRest = 255;
    static constexpr std::uint8_t kHeld = 254;
    static constexpr std::uint8_t kStuck = 253;       // the pin and the dustbin once they have hit
    static constexpr std::uint8_t kHammerDone = 150;  // all three of its targets broken

    // Index 0 stays empty.
    std::array<engine::Sprite*, 4> tools{};
    // Where each tool comes to rest and flies back to: its fixed place, moved onto a narrower
    // canvas (onCanvas).
    std::array<engine::Vec2, 4> restAt{};
    // The hammer in the girl's hand, only a decoration.
    engine::Sprite* girlHammer = nullptr;
    // The dustbin's dust cloud; none until it is emptied.
    engine::ParticleSystem* smoke = nullptr;
    CharacterGirl1* girl = nullptr;
    unsigned hissEffectId = 0;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    bool init() override;
    void pressButton(engine::Sprite* button, std::function<void()> then) override { bounce(button, std::move(then)); }

private:
    void createGirl();
    void createTools();
    void pickTool(int tool);
    // At most one blow a move event: the first intact target within the hammer's reach.
    void hammerBlows();
    void strike(int target);
    void blowLanded(int target);
    void pinHits();
    void dustbinHits();
    void emptyDustbin();
    void dropTool(int tool);
    // The tool held now, or 0.
    int heldTool() const;
};

}  // namespace game
