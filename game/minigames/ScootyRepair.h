#pragma once
// Level 7: the scooter that level 6 broke stands in the same garage, and the player repairs
// it in four tasks, always in this order: the dust remover wipes the four dust patches, the
// scratch remover's flame burns away the two scratches, five strokes of the air pump fill
// the tyre, and the headlight is rebuilt from its seven pieces in a zoomed-in puzzle. A last
// tap on the headlight switches it on and ends the level.
//
// State lives on the sprites: a tool's opacity is its state (255 at rest, 254 held, 150
// done), a dust patch's or a scratch's opacity is what is left of it, the flat tyre's
// opacity is the air still missing, and the tag of headLightLayer is the puzzle's state
// (scooty_repair::PuzzleState). The door's running action is the sound gate; the hose's is
// the pump's. The rules' numbers are in ScootyRepairTables.h.
#include <array>

#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "game/minigames/GarageStage.h"
#include "game/puppets/CharacterGirl2.h"
#include "game/shell/LevelLayer.h"

namespace game {

// The garage, the scooter with its parts (door, scooter, headLight, flatTyre, scratches,
// dust) and the hint markers come from GarageStage, as level 6 left them; the menu and next
// buttons, the back key and the ending from LevelLayer.
class ScootyRepair : public LevelLayer, public GarageStage {
public:
    static engine::Ref<ScootyRepair> create(engine::Context& ctx) { return createLayer<ScootyRepair>(ctx); }
    static engine::Ref<engine::Scene> createScene(engine::Context& ctx)
    {
        return createSceneWith<ScootyRepair>(ctx, "ScootyRepair");
    }
    explicit ScootyRepair(engine::Context& ctx) : LevelLayer(ctx) {}
    std::string typeName() const override { return "ScootyRepair"; }
    int levelNumber() const override { return 7; }

    // 1 the dust remover, 2 the scratch remover, 3 the air pump's body.
    std::array<engine::Sprite*, 4> tools{};
    // Where each tool rests, the pump where it stands, and where each headlight part lies
    // scattered: the fixed places, moved onto a narrower canvas (onCanvas). The pump's prompt
    // moves with the pump.
    std::array<engine::Vec2, 4> restAt{};
    std::array<engine::Vec2, 8> scatterAt{};
    engine::Vec2 pumpPromptAt;
    engine::Sprite* flame = nullptr;
    engine::Sprite* pumpHandle = nullptr;
    engine::Sprite* pumpPipe = nullptr;
    CharacterGirl2* girl = nullptr;
    // The puzzle in the landscape canvas's coordinates, on the portrait canvas too, so that it
    // scales about (512, 384); drawn small over the scooter until zoomed in.
    engine::Layer* headLightLayer = nullptr;
    engine::Sprite* headLightFrame = nullptr;
    std::array<engine::Sprite*, 8> placedParts{};
    std::array<engine::Sprite*, 8> looseParts{};
    // The loose part under the finger, 0 when none.
    int selectedPart = 0;
    // The veil behind the zoomed headlight; none outside the puzzle.
    engine::LayerColor* dimmer = nullptr;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    bool init() override;
    void pressButton(engine::Sprite* button, std::function<void()> then) override { bounce(button, std::move(then)); }

private:
    void buildTools();
    void buildHeadlightPuzzle();

    void tapHeadlight();
    void openHeadlight();
    void switchOn();
    void pickTool();
    void pumpStroke();
    void finishPump();
    void pickPart();

    void wipeDust();
    void burnScratches();
    void dragPart();
    void partsComplete();
    void finishDust();
    void finishScratches();
    // Lowers a dust patch or a scratch by one step; true when it is gone now.
    bool rubAway(engine::Sprite* mark, int marker, const char* sound, double soundSeconds);
    // Rubs away, by a step, every mark 1 to N - 1 left that the held tool touches (as `touches`
    // says, given the mark and its point in the layer); true once all of them are gone.
    template <std::size_t N, class Touches>
    bool rubMarks(const std::array<engine::Sprite*, N>& marks, Touches touches, const char* sound, double soundSeconds);
    void dropTool(int tool, bool hideMarkers);

    // Plays a sound only while the door runs no action, and keeps the door busy for its length.
    void soundGate(const char* file, double seconds);
    // A prompt: hint marker 1 shown at a point at full opacity.
    void prompt(engine::Vec2 at);
    // The prompt, if the puzzle is still in that state when it is due.
    void promptWhile(int puzzleState, engine::Vec2 at);
    // Hint marker i hidden far off the canvas with its opacity kept.
    void hideMarker(int marker);
    bool isHeld(int tool) const;
};

}  // namespace game
