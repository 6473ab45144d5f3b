#pragma once
// The strip of the ten level cards. Locked cards carry the lock picture as a radial
// progress timer; the opening scroll ends with the unlock step, which wipes away the lock
// of the level the last finished level earned. The home button's opacity is the busy mark:
// 254 once the screen is leaving, after which every touch is refused.
//
// Progress keys: "whichLastLevel" = W opens levels 1 to W; "whichLevel" = L is the level
// the last finished level leads to, unlocked on the next visit while it differs from W.
#include <vector>

#include "engine/Sprite.h"
#include "game/shell/GameLayer.h"

namespace game {

class LevelScreen : public GameLayer {
public:
    static constexpr int kLevels = 10;

    static engine::Ref<LevelScreen> create(engine::Context& ctx) { return createLayer<LevelScreen>(ctx); }
    static engine::Ref<engine::Scene> createScene(engine::Context& ctx)
    {
        return createSceneWith<LevelScreen>(ctx, "LevelScreen");
    }
    explicit LevelScreen(engine::Context& ctx) : GameLayer(ctx) {}
    std::string typeName() const override { return "LevelScreen"; }

    void setTouchRegister();
    // Opens the level the last finished level earned (run when the opening scroll ends).
    void unlockStep();
    // Scales every card by its distance from the centre of the canvas.
    void scaleCards();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyCode key) override;

    // The card's scale at a distance from the centre of the canvas.
    double cardScale(double distance) const;
    // Where a card is, in this layer's coordinates.
    engine::Vec2 cardPosition(const engine::Sprite* card) const;
    // The pager's x that centres card index.
    float pagerXFor(int index) const;
    // The index of the card nearest the centre; the first of equally near cards.
    int nearestCard() const;
    bool isLeaving() const { return homeButton->opacity() != 255; }

    engine::Sprite* homeButton = nullptr;
    engine::Sprite* background = nullptr;
    engine::Layer* pager = nullptr;
    std::vector<engine::Sprite*> cards;
    engine::Vec2 dragStart;
    float dragDistance = 0;
    engine::Vec2 dragOffset;

protected:
    bool init() override;

private:
    void addCards();
    void addHomeButton();
    void goHome();
    void chooseCard(int index);
    void snapToNearest();
};

}  // namespace game
