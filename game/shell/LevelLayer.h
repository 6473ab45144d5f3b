#pragma once
// The base of every level scene, dialogue or mini-game: the top bar (menu, rewarded video,
// next level, screenshot) and its taps, the back key, and the end of a level (sparkle,
// interstitial request, progress keys, the pulsing next-level button). The garage levels
// carry only the menu and next-level buttons; videoButton and cameraButton stay null there.
//
// The scene is leaving while menuButton's opacity is 254 (a button led away, so the back key
// is off too; a screenshot holds the same mark for one second) or once the back key has
// turned both listeners off.
#include <functional>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/shell/GameLayer.h"

namespace game {

class LevelLayer : public GameLayer {
public:
    engine::Sprite* menuButton = nullptr;
    engine::Sprite* videoButton = nullptr;
    // Hidden while the level runs; after the ending, the button to the next level.
    engine::Sprite* backButton = nullptr;
    engine::Sprite* cameraButton = nullptr;

    // The level's number in story order (1 to 10).
    virtual int levelNumber() const = 0;

    // Registers the touch and key listeners; scheduled once, 2.0 s after creation.
    void registerTouch();
    // The back key leads to the level screen at once, stops every sound and stops the level:
    // nothing it has scheduled (rows, staged steps, voices, its ending) runs after it.
    void onKeyReleased(engine::KeyCode key) override;

protected:
    explicit LevelLayer(engine::Context& ctx);

    // The four buttons at z 100; the next-level button at scale 0 until the ending.
    void createTopBar();
    // The menu and next-level buttons alone, `inset` in from the top corners.
    void createMenuAndNextButtons(float inset, int z);
    // Tests the buttons in order; only the first one hit acts, and none while the menu
    // button carries the leaving mark. True when the touch lies on a button.
    bool tapTopBar();
    // The press of the menu or next-level button before `then` leads away: a dip to 0.9 and back.
    virtual void pressButton(engine::Sprite* button, std::function<void()> then);
    // The common ending: phase sparkle, interstitial request, progress, pulsing next-level button.
    void finishLevel();
    // Writes the progress keys at the ending.
    virtual void storeProgress();
    // Where the next-level button leads: the next level, or the level screen while it is not built.
    virtual engine::Ref<engine::Scene> nextLevelScene();
    // Saves the canvas without the top bar as "saveImage.png" and hands it to the gallery.
    void takeScreenshot();
    // The levels are laid out for the landscape canvas, and their places stay fixed on the
    // narrower portrait one too, but for one rule: something the player must touch (a tool, a
    // part, a tap target) that placed at `at` would reach past the left or right edge of the
    // canvas is moved sideways just enough to lie on it. The node's box is taken in its
    // parent, whose coordinates are the canvas's; elsewhere `at` comes back unchanged.
    engine::Vec2 onCanvas(const engine::Node& node, engine::Vec2 at) const;
    // The sideways move of that rule for a box in the layer's coordinates (0 when it lies on
    // the canvas).
    float shiftOntoCanvas(const engine::Rect& box) const;

private:
    // Every action and timer of the level, its own and its nodes', stops for good.
    void stopEverything();
    engine::Sprite* cornerButton(const char* image, bool right, float inset, int z);
    void leave(engine::Sprite* button, bool toNextLevel);
};

}  // namespace game
