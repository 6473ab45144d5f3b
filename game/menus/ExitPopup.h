#pragma once
// The exit question the main screen opens on the back key: a darkened screen, a panel and
// two answers. "No" closes it, "yes" ends the game. It sits inside the main screen's layer
// and shares its squeeze; its touch listener lets touches through to the main screen,
// which ignores them while the popup is open.
#include "engine/Sprite.h"
#include "game/shell/GameLayer.h"

namespace game {

class ExitPopup : public GameLayer {
public:
    static engine::Ref<ExitPopup> create(engine::Context& ctx) { return createLayer<ExitPopup>(ctx); }
    static engine::Ref<engine::Scene> createScene(engine::Context& ctx)
    {
        return createSceneWith<ExitPopup>(ctx, "ExitPopup");
    }
    explicit ExitPopup(engine::Context& ctx) : GameLayer(ctx) {}
    std::string typeName() const override { return "ExitPopup"; }

    void setTouchRegister();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override { storeTouch(touch); }

    engine::Sprite* panel = nullptr;
    engine::Sprite* noButton = nullptr;
    engine::Sprite* yesButton = nullptr;

protected:
    bool init() override;
};

}  // namespace game
