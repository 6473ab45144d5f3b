#pragma once
// Level 5, the spa and make-up mini-game: the girl in close-up, built from layered sprites,
// and a tray of eight tools that the player drags over her face and hair. A gift box brings
// the cream and the hair spray; once both are used she turns dirty and cries, and the tissue,
// paper, soap, shower, towel and comb, brought in phase by phase, make her smile again.
//
// State lives in the sprites, as the tables in MakeupSpaTables.h describe: a tray sprite's
// opacity says whether its tool is available (255), held (0) or used up (150); the opacity of
// a target layer (and the tag of hairDirty for the spray) is its tool's progress. Any action
// on `background` is the input lock; any action on the layer itself is the rubbing sound's
// gate. The touch handlers are in MakeupSpaTouch.cpp, the phases in MakeupSpaPhases.cpp.
#include <array>
#include <functional>

#include "engine/Sprite.h"
#include "game/minigames/MakeupSpaTables.h"
#include "game/shell/LevelLayer.h"

namespace game {

class MakeupSpa : public LevelLayer {
public:
    static engine::Ref<MakeupSpa> create(engine::Context& ctx) { return createLayer<MakeupSpa>(ctx); }
    static engine::Ref<engine::Scene> createScene(engine::Context& ctx)
    {
        return createSceneWith<MakeupSpa>(ctx, "MakeupSpa");
    }
    explicit MakeupSpa(engine::Context& ctx);
    std::string typeName() const override { return "MakeupSpa"; }
    int levelNumber() const override { return 5; }

    // The input lock, as lockSprite is in the story scenes.
    engine::Sprite* background = nullptr;
    // Her head and shoulders; it runs the idle expression loop.
    engine::Sprite* girlBody = nullptr;
    engine::Sprite* eyeWhite = nullptr;
    engine::Sprite* eyeBall = nullptr;
    engine::Vec2 eyeBallHome;
    // Her mouth; it also runs the expression timer and the tear timer.
    engine::Sprite* lip = nullptr;
    engine::Sprite* hair = nullptr;
    // Its tag is the hair spray's progress.
    engine::Sprite* hairDirty = nullptr;
    engine::Sprite* eyeDirty = nullptr;
    engine::Sprite* tearsLeft = nullptr;
    engine::Sprite* tearsRight = nullptr;
    engine::Sprite* facialMask = nullptr;
    engine::Sprite* facialDirty = nullptr;
    engine::Sprite* bottomPanel = nullptr;
    engine::Sprite* giftBox = nullptr;
    engine::Sprite* giftLid = nullptr;
    std::array<engine::Sprite*, makeup::kToolCount> tools{};
    // 0 the facial panel under the cream, 1 the soap box, 2 its lid.
    std::array<engine::Sprite*, makeup::kExtraCount> toolExtras{};
    std::array<engine::Sprite*, makeup::kBubbleCount> bubbles{};
    // The tool in the hand; it floats above the finger.
    engine::Sprite* dragTool = nullptr;
    // The tool being dragged, −1 when none.
    int whichTool = -1;
    unsigned rubEffectId = 0;

    // Expressions; each but createTearsDrop first stops what the mouth runs.
    void Normal();
    void Happy();
    void Sad();
    void Crying();
    void stopCrying();
    void createTearsDrop();

    // Starts phase n (1 to 8); every call locks the input for 1.5 s.
    void setAction(int n);
    void reSetWhichTool() { whichTool = -1; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    // The tray sprite of an item of the tables.
    engine::Sprite* trayItem(makeup::TrayItem item) const;

protected:
    bool init() override;

private:
    void createFace();
    void createBubbles();
    void createTray();
    void createGiftBox();
    // The smiling (or, after the tears, sad) face every 4 to 7 s, at one rhythm for the loop.
    void startIdleLoop(bool sad);
    void showMouth(const char* image);

    void openGiftBox();
    void turnDirty();
    void endLevel();
    void slide(makeup::TrayItem item);
    // Schedules phase n once, 1.0 s from now, under its key "actionN".
    void schedulePhase(int n);

    bool inputLocked() const { return background->numberOfRunningActions() > 0; }
    void pickTool(int n);
    void followFinger();
    // Starts a rubbing sound unless the gate is shut, then shuts it for the seconds.
    void soundGate(const char* sound, float seconds);
    // The held tool flies back to the tray, then the callback runs.
    void returnTool(std::function<void()> arrived);
    // The held tool is finished: it flies back and the done-callback runs on arrival.
    void toolDone(std::function<void()> doneCallback);
    void toolSparkle(engine::Vec2 at);

    void rubCream(engine::Vec2 at);
    void sprayHair(engine::Vec2 at);
    void wipeTears(engine::Vec2 at);
    void wipeEyes(engine::Vec2 at);
    void soapFace(engine::Vec2 at);
    void showerFace(engine::Vec2 at);
    void dryFace(engine::Vec2 at);
    void combHair(engine::Vec2 at);
    void wipeStreak(engine::Sprite* streak, engine::Vec2 at);
};

}  // namespace game
