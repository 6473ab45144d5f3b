#include "game/shell/Navigation.h"

#include "game/menus/LevelScreen.h"
#include "game/menus/MainScreen.h"
#include "game/menus/SplashScreen.h"
#include "game/story/FirstDay.h"

namespace game {

namespace {
constexpr const char* kLevelClasses[10] = {"FirstDay",       "ClassView",    "ChatView",    "GiftView",
                                           "MakeupSpa",      "ScootyBreaking", "ScootyRepair", "GoTogether",
                                           "InRestaurant",   "OutReataurant"};
}  // namespace

const char* levelClassName(int level) { return level >= 1 && level <= 10 ? kLevelClasses[level - 1] : ""; }

engine::Ref<engine::Scene> createSplashScene(engine::Context& ctx) { return SplashScreen::createScene(ctx); }
engine::Ref<engine::Scene> createMainScene(engine::Context& ctx) { return MainScreen::createScene(ctx); }
engine::Ref<engine::Scene> createLevelScreenScene(engine::Context& ctx) { return LevelScreen::createScene(ctx); }

engine::Ref<engine::Scene> createLevelScene(engine::Context& ctx, int level)
{
    switch (level) {
    case 1: return FirstDay::createScene(ctx);
    default:
        return nullptr;
    }
}

}  // namespace game
