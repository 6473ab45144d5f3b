#pragma once
// The title screen: the title and its greeting, the tableau of the four characters (the boy
// carrying the third girl on his arm, the two other girls sulking and flaring up, hearts
// flying round a closed path), the play button, four small buttons, and the exit popup on
// the back key (a child with tag 333 while open).
#include <array>

#include "engine/Sprite.h"
#include "game/shell/GameLayer.h"

namespace game {

class CharacterBoy;
class CharacterGirl1;
class CharacterGirl2;
class CharacterGirl3;

class MainScreen : public GameLayer {
public:
    static constexpr int kExitPopupTag = 333;
    static constexpr int kExitPopupZ = 1000;

    static engine::Ref<MainScreen> create(engine::Context& ctx) { return createLayer<MainScreen>(ctx); }
    static engine::Ref<engine::Scene> createScene(engine::Context& ctx)
    {
        return createSceneWith<MainScreen>(ctx, "MainScreen");
    }
    explicit MainScreen(engine::Context& ctx) : GameLayer(ctx) {}
    std::string typeName() const override { return "MainScreen"; }

    void setTouchRegister();
    // The title's greeting: a sparkle on the title and one of the three title voices.
    void titleAction();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyCode key) override;
    // From the tap on play on: the play button turns until the level screen replaces this one.
    bool isLeaving() const { return playButton->numberOfRunningActions() > 0; }

    engine::Sprite* background = nullptr;
    engine::Sprite* scooter = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* soundButton = nullptr;
    engine::Sprite* moreAppsButton = nullptr;
    engine::Sprite* shareButton = nullptr;
    engine::Sprite* privacyButton = nullptr;
    CharacterBoy* boy = nullptr;
    CharacterGirl1* girl1 = nullptr;
    CharacterGirl2* girl2 = nullptr;
    CharacterGirl3* girl3 = nullptr;
    // Entries 1 to 19; the lap of heart i takes i seconds.
    std::array<engine::Sprite*, 20> hearts{};

protected:
    bool init() override;

private:
    void addButtons();
    void addGirls();
    void addBoyAndThirdGirl();
    void addPlayButton();
    void addHearts();

    void play();
    void share();
    void toggleSound();
};

}  // namespace game
