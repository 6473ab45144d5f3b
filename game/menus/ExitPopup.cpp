/*
 * Builds the popup and turns a tap on one of its answers into a delayed action on the popup
 * itself. That action is also the lock: while it runs, new taps are stored but not acted on.
 */
#include "game/menus/ExitPopup.h"

#include "engine/Actions.h"
#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/SceneHelpers.h"

namespace game {

bool ExitPopup::init()
{
    edgeInset = isIphone5 ? kCompactInset : 0.0f;
    auto shade = engine::LayerColor::create(ctx(), {0, 0, 0, 150});
    shade->setScale(5.0f);
    addChild(shade);
    // The panel comes after the shade so that it is drawn above it; the answers are its children,
    // placed in its coordinates.
    panel = createSprite(this, "Exit_Popup.png", center(), 0, 1.0f, 1.0f);
    noButton = createSprite(panel, "Exit_Popup_No.png", {94, 53}, 0, 1.0f, 1.0f);
    yesButton = createSprite(panel, "Exit_Popup_Yes.png", {321, 53}, 0, 1.0f, 1.0f);
    touchLogCount = 0;
    scheduleOnce([this] { setTouchRegister(); }, 0.1f, "setTouchRegister");
    return true;
}

void ExitPopup::setTouchRegister() { registerListeners(false, false); }

bool ExitPopup::onTouchBegan(const engine::Touch& touch)
{
    storeTouch(touch);
    // Once an answer is on its way, further taps change nothing.
    if (numberOfRunningActions() > 0) return true;
    if (hits(noButton)) {
        TapButton(ctx());
        // The 0.2 seconds keep the popup in place briefly after the tap, before it removes itself.
        runAction(engine::act::seq({engine::act::delay(0.2), engine::act::removeSelf(true)}));
    }
    if (hits(yesButton)) {
        TapButton(ctx());
        engine::Director* director = &ctx().scenes();
        // The callback holds the director directly and needs nothing from the popup.
        runAction(engine::act::seq({engine::act::delay(0.2), engine::act::call([director] { director->end(0); })}));
    }
    return true;
}

}  // namespace game
