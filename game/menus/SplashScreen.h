#pragma once
// The first scene: one full-screen picture for two seconds, then the main screen.
#include "game/shell/GameLayer.h"

namespace game {

class SplashScreen : public GameLayer {
public:
    static engine::Ref<SplashScreen> create(engine::Context& ctx) { return createLayer<SplashScreen>(ctx); }
    static engine::Ref<engine::Scene> createScene(engine::Context& ctx)
    {
        return createSceneWith<SplashScreen>(ctx, "SplashScreen");
    }
    explicit SplashScreen(engine::Context& ctx) : GameLayer(ctx) {}
    std::string typeName() const override { return "SplashScreen"; }

    // Replaces the running scene with the main screen, without a transition.
    void Replace();

protected:
    bool init() override;
};

}  // namespace game
