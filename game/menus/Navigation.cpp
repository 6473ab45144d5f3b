#include "game/shell/Navigation.h"

#include "game/menus/SplashScreen.h"

namespace game {

namespace {
constexpr const char* kLevelClasses[10] = {"FirstDay",       "ClassView",    "ChatView",    "GiftView",
                                           "MakeupSpa",      "ScootyBreaking", "ScootyRepair", "GoTogether",
                                           "InRestaurant",   "OutReataurant"};
}  // namespace

const char* levelClassName(int level) { return level >= 1 && level <= 10 ? kLevelClasses[level - 1] : ""; }

// Each factory below is replaced by the real screen's createScene as the screen lands.
engine::Ref<engine::Scene> createSplashScene(engine::Context& ctx) { return SplashScreen::createScene(ctx); }
engine::Ref<engine::Scene> createMainScene(engine::Context& ctx) { return engine::Scene::create(ctx, "MainScreen"); }
engine::Ref<engine::Scene> createLevelScreenScene(engine::Context& ctx) { return engine::Scene::create(ctx, "LevelScreen"); }

engine::Ref<engine::Scene> createLevelScene(engine::Context&, int level)
{
    switch (level) {
    default:
        return nullptr;
    }
}

}  // namespace game
