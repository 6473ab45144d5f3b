/*
 * Turns scene requests into concrete screens. The splash, main and level-select functions forward
 * straight to their class, while numbered levels go through levelFactory. Both createLevelScene
 * and levelBuilt consult that one switch, so a level reported as built is one with a scene to
 * create. Names come from a separate table that also covers levels 2 and 3, which have no factory.
 */
#include "game/shell/Navigation.h"

#include "game/menus/LevelScreen.h"
#include "game/menus/MainScreen.h"
#include "game/menus/SplashScreen.h"
#include "game/minigames/MakeupSpa.h"
#include "game/minigames/ScootyBreaking.h"
#include "game/minigames/ScootyRepair.h"
#include "game/story/FirstDay.h"
#include "game/story/GiftView.h"
#include "game/story/GoTogether.h"
#include "game/story/InRestaurant.h"
#include "game/story/OutReataurant.h"

namespace game {

namespace {
constexpr const char* kLevelClasses[10] = {"FirstDay",       "ClassView",    "ChatView",    "GiftView",
                                           "MakeupSpa",      "ScootyBreaking", "ScootyRepair", "GoTogether",
                                           "InRestaurant",   "OutReataurant"};
}  // namespace

// The range test guards the lookup: 1 reads entry 0, 10 reads entry 9, and 0 or 11 gives an empty
// string.
const char* levelClassName(int level) { return level >= 1 && level <= 10 ? kLevelClasses[level - 1] : ""; }

engine::Ref<engine::Scene> createSplashScene(engine::Context& ctx) { return SplashScreen::createScene(ctx); }
engine::Ref<engine::Scene> createMainScene(engine::Context& ctx) { return MainScreen::createScene(ctx); }
engine::Ref<engine::Scene> createLevelScreenScene(engine::Context& ctx) { return LevelScreen::createScene(ctx); }

namespace {
using LevelFactory = engine::Ref<engine::Scene> (*)(engine::Context&);

// The built levels, in story order; a level not built yet has none.
LevelFactory levelFactory(int level)
{
    switch (level) {
    case 1: return &FirstDay::createScene;
    case 4: return &GiftView::createScene;
    case 5: return &MakeupSpa::createScene;
    case 6: return &ScootyBreaking::createScene;
    case 7: return &ScootyRepair::createScene;
    case 8: return &GoTogether::createScene;
    case 9: return &InRestaurant::createScene;
    case 10: return &OutReataurant::createScene;
    default: return nullptr;
    }
}
}  // namespace

engine::Ref<engine::Scene> createLevelScene(engine::Context& ctx, int level)
{
    // Levels 2 and 3, and numbers outside 1 to 10, yield a null Ref, so ask levelBuilt first or
    // test the result.
    const LevelFactory factory = levelFactory(level);
    return factory ? factory(ctx) : nullptr;
}

bool levelBuilt(int level) { return levelFactory(level) != nullptr; }

}  // namespace game
