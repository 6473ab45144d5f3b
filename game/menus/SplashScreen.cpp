/*
 * Puts up the splash picture and arms a one-shot timer; the main scene is built only when Replace
 * runs, two seconds later.
 */
#include "game/menus/SplashScreen.h"

#include "engine/Context.h"
#include "engine/Director.h"
#include "game/shell/Navigation.h"
#include "game/shell/SceneHelpers.h"

namespace game {

bool SplashScreen::init()
{
    applyCompactLayout();
    createSprite(this, "splash-screen.png", center(), 0, 1.0f, 1.0f);
    scheduleOnce([this] { Replace(); }, 2.0f, "Replace");
    return true;
}

void SplashScreen::Replace() { ctx().scenes().replaceScene(createMainScene(ctx())); }

}  // namespace game
