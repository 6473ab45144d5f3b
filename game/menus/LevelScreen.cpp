#include "game/menus/LevelScreen.h"

#include <cmath>
#include <cstdio>

#include "engine/Actions.h"
#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/ProgressTimer.h"
#include "engine/Store.h"
#include "game/shell/BridgeClass.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Navigation.h"
#include "game/shell/SceneHelpers.h"

namespace game {

namespace act = engine::act;

namespace {

// The snap after a drag; a new touch stops it, so that the strip follows the finger alone.
constexpr int kSnapTag = 7;
// A finger that strays this far from where it began on the centred open card drags.
constexpr float kDragThreshold = 30;

std::string cardImage(int level)
{
    char name[24];
    std::snprintf(name, sizeof name, "Level_%d.png", level);
    return name;
}

}  // namespace

bool LevelScreen::init()
{
    applyCompactLayout();
    if (whichLevel > kLevels) whichLevel = kLevels;
    BridgeClass::RequestFullScreenAd(ctx());
    background = createSprite(this, "Level_bg.png", center(), 0, 1.0f, 1.0f);
    auto strip = engine::Layer::create(ctx());
    addChild(strip);
    pager = strip.get();
    addCards();

    pager->setPosition(pagerXFor(kLevels - 1), 0);
    // From level 8 on the duration is zero or less: the move lands on the next frame.
    const double seconds = 2.0 - 0.25 * whichLevel;
    pager->runAction(
        act::seq({act::moveTo(seconds, {pagerXFor(whichLevel - 1), 0}), act::call([this] { unlockStep(); })}));

    addHomeButton();
    touchLogCount = 0;
    scheduleOnce([this] { setTouchRegister(); }, 2.0f, "setTouchRegister");
    scheduleUpdate([this](float) { scaleCards(); });
    return true;
}

void LevelScreen::addCards()
{
    const float half = float(int(designWidth()) / 2);
    const int open = ctx().storage().getInt("whichLastLevel", 0);
    for (int i = 0; i < kLevels; ++i) {
        const engine::Vec2 at{half + float(i) * half, center().y};
        engine::Sprite* card = createSprite(pager, cardImage(i + 1), at, 0, 1.0f, 1.0f);
        cards.push_back(card);
        if (open > i) continue;
        auto lock = engine::ProgressTimer::create(ctx(), engine::Sprite::create(ctx(), "Level_11.png"));
        lock->setType(engine::ProgressTimer::Type::Radial);
        const engine::Size size = card->contentSize();
        lock->setPosition(size.width / 2, size.height / 2);
        lock->setPercentage(100);
        card->addChild(lock);
    }
}

void LevelScreen::addHomeButton()
{
    homeButton = createSprite(this, "setting_Home.png", {55 - edgeInset, designHeight() - 55}, 0, 1.0f, 1.0f);
    homeButton->runAction(act::forever(act::seq({act::jumpBy(0.5, {5, 0}, 20, 1), act::jumpBy(0.5, {-5, 0}, 20, 1)})));
}

float LevelScreen::pagerXFor(int index) const { return -float(int(designWidth()) / 2) * float(index); }

void LevelScreen::setTouchRegister() { registerListeners(false); }

void LevelScreen::unlockStep()
{
    engine::Store& store = ctx().storage();
    const int next = store.getInt("whichLevel", 1);
    if (next == store.getInt("whichLastLevel", 0)) return;
    store.setInt("whichLastLevel", next);
    store.flush();
    // Only a locked card in the strip has a lock to wipe away.
    if (next < 1 || next > kLevels) return;
    engine::Sprite* card = cards[std::size_t(next - 1)];
    if (card->children().empty()) return;
    card->children().front()->runAction(act::seq({act::progressTo(1.0, 0), act::removeSelf(true)}));
}

double LevelScreen::cardScale(double distance) const
{
    // 2560 on the landscape canvas; in portrait too the centred card keeps scale 1.0.
    const double full = 2.5 * double(designWidth());
    return (full - distance) / full;
}

engine::Vec2 LevelScreen::cardPosition(const engine::Sprite* card) const
{
    return pager->nodeToParentTransform().apply(card->position());
}

void LevelScreen::scaleCards()
{
    const engine::Vec2 middle = center();
    for (engine::Sprite* card : cards) {
        // A card that pulses shows its pulse.
        if (card->numberOfRunningActions() > 0) continue;
        const engine::Vec2 p = cardPosition(card);
        const double dx = double(p.x) - double(middle.x), dy = double(p.y) - double(middle.y);
        const float scale = float(cardScale(std::sqrt(dx * dx + dy * dy)));
        card->setScale(scale, scale);
    }
}

int LevelScreen::nearestCard() const
{
    const engine::Vec2 middle = center();
    int best = 0;
    float bestDistance = 1000000;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const float d = cardPosition(cards[i]).distance(middle);
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

bool LevelScreen::onTouchBegan(const engine::Touch& touch)
{
    storeTouch(touch);
    if (isLeaving()) return false;
    pager->stopActionByTag(kSnapTag);
    // Unless it begins on the centred open card, a touch counts as a drag: it only moves the strip.
    dragStart = {100000, 100000};
    dragDistance = 10000;
    if (hits(homeButton)) {
        goHome();
        return false;
    }
    for (engine::Sprite* card : cards) {
        if (hits(card) && card->scaleX() == 1.0f && card->children().empty()) {
            dragStart = touchPoint;
            dragDistance = 0;
            break;
        }
    }
    dragOffset = pager->position() - touchPoint;
    return true;
}

void LevelScreen::onTouchMoved(const engine::Touch& touch)
{
    storeTouch(touch);
    pager->setPosition(touchPoint.x + dragOffset.x, 0);
    const float d = dragStart.distance(touchPoint);
    if (d > dragDistance) dragDistance = d;
}

void LevelScreen::onTouchEnded(const engine::Touch& touch)
{
    storeTouch(touch);
    if (dragDistance >= kDragThreshold) {
        snapToNearest();
    } else {
        // A tap may have nudged the strip a little: put it back so the card is centred again.
        pager->setPosition(dragStart.x + dragOffset.x, 0);
        scaleCards();
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (hits(cards[i]) && cards[i]->scaleX() == 1.0f) {
                chooseCard(int(i));
                break;
            }
        }
    }
    logTouchPosition();
}

void LevelScreen::snapToNearest()
{
    auto snap = act::moveTo(0.3, {pagerXFor(nearestCard()), 0});
    snap->setTag(kSnapTag);
    pager->stopActionByTag(kSnapTag);
    pager->runAction(snap);
}

void LevelScreen::chooseCard(int index)
{
    whichLevel = index + 1;
    setParticle(this, center(), false);
    homeButton->setOpacity(254);
    // The interstitial belongs to leaving the screen; a level not built yet keeps the player here.
    if (levelBuilt(whichLevel)) BridgeClass::ShowFullScreenAd(ctx());
    engine::Sprite* card = cards[std::size_t(index)];
    card->runAction(act::seq({act::scaleTo(0.2, 0.9f), act::scaleTo(0.2, 1.0f), act::call([this] {
                                  if (auto level = createLevelScene(ctx(), whichLevel)) {
                                      ctx().scenes().replaceScene(level, 1.0f);
                                  } else {
                                      // Nothing to enter: the strip stays usable.
                                      homeButton->setOpacity(255);
                                  }
                              })}));
}

void LevelScreen::goHome()
{
    TapButton(ctx());
    homeButton->setOpacity(254);
    BridgeClass::ShowFullScreenAd(ctx());
    engine::Context* context = &ctx();
    homeButton->runAction(act::seq({act::scaleTo(0.2, -1.0f, 1.0f), act::scaleTo(0.2, 1.0f, 1.0f), act::call([context] {
                                        context->scenes().replaceScene(createMainScene(*context), 1.0f);
                                    })}));
}

void LevelScreen::onKeyReleased(engine::KeyCode key)
{
    // While a card or the home button is leading away, the back key waits with the rest.
    if (key != engine::KeyCode::Back || isLeaving() || background->numberOfRunningActions() > 0) return;
    background->runAction(act::delay(2.0));
    ctx().scenes().replaceScene(createMainScene(ctx()), 0.5f);
    BridgeClass::ShowFullScreenAd(ctx());
}

}  // namespace game
