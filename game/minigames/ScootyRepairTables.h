#pragma once
// Level 7's rules as data: where the tools come from, rest and leave, the targets they
// work on, how fast the work goes, and the seven pieces of the headlight puzzle.
// Index 0 of the one-based tables stays empty, as in the scene's arrays.
#include "engine/Geometry.h"

namespace game::scooty_repair {

using engine::Vec2;

enum Tool { DustRemover = 1, ScratchRemover = 2, AirPump = 3 };
constexpr int kTools = 3, kDustPatches = 4, kScratches = 2, kParts = 7, kHintMarkers = 4;

// The tag of headLightLayer: the puzzle's state.
enum PuzzleState { NotReachable = 1, ReadyToOpen = 5, ZoomedIn = 7, Rebuilt = 10, SwitchedOn = 12 };

// The scooter stands on its flat tyre.
constexpr Vec2 kScooterOnFlatTyre{263, 351};

// Tool opacities: their state.
constexpr int kAtRest = 255, kHeld = 254, kFinished = 150;

struct ToolLook {
    const char* image;
    Vec2 start;  // off the canvas, to the right
    int z;
};
constexpr ToolLook kToolLooks[kTools + 1] = {
    {},
    {"L7_DustRemover.png", {1634, 109}, 100},
    {"L7_ScratchRemover.png", {1504, 164}, 100},
    {"L7_AirPump_1.png", {1532, 177}, 10},
};
constexpr Vec2 kToolRest{729, 155};
constexpr Vec2 kPumpAt{606, 265};
constexpr Vec2 kToolGone{1500, 384};
constexpr double kEntranceDelay = 5.0, kEntranceSeconds = 0.4;
constexpr float kEntrancePeriod = 1.0f;
constexpr double kFlySeconds = 0.5, kDropBackSeconds = 0.3, kDropFadeSeconds = 0.1;
constexpr float kTaskDoneHold = 0.4f;

// The pump's parts, in the body's coordinates.
constexpr Vec2 kHandleDown{63, 297}, kHandleUp{63, 397}, kPipeAt{-101, 72};
constexpr double kHandleUpSeconds = 0.15, kHandleDownSeconds = 0.5;
// The hose pulses this many times a stroke; while it does the handle cannot be pumped.
constexpr int kPipePulses = 4;
constexpr double kPipeBefore = 0.15, kPipeShown = 0.1;

// The flame hangs from the torch's nozzle and burns at this point of its own image.
constexpr Vec2 kFlameAt{-49.5f, 200.5f}, kBurningPoint{60, 20};
constexpr double kFlameFrame = 0.1;

// Dust and scratches: every hitting move takes this much opacity; below the threshold the
// mark is gone.
constexpr int kWipeStep = 15, kGoneBelow = 50;

// The tyre: each stroke takes this much of the flat tyre's opacity; a stroke that starts
// below kPumpDoneBelow is the last.
constexpr int kPumpStep = 50, kPumpDoneBelow = 60, kPumpPromptBelow = 51;
constexpr double kInflateSeconds = 0.6, kPromptAfter = 0.7;
constexpr Vec2 kRise{0, 1};

// Hint marker 1's prompts.
constexpr Vec2 kPumpPrompt{607, 493};
constexpr Vec2 kHeadlightPrompt{263, 530};
constexpr double kMarkerAfterFly = 1.0;

// Sound gate lengths (seconds the door is kept busy).
constexpr double kRubSound = 0.63, kSpraySound = 0.31;

// The headlight layer: small over the scooter's headlight, full canvas while zoomed in, and
// a little smaller again once rebuilt.
constexpr float kSmallScale = 0.258f, kRebuiltScale = 0.25f;
constexpr Vec2 kSmallAt{-249, 145}, kRebuiltAt{-246, 149};
constexpr double kZoomSeconds = 0.5, kScatterAfter = 0.2, kScatterSeconds = 0.5;
constexpr float kDimmerScale = 5;
constexpr int kDimmerOpacity = 150;
// A part snaps when its box meets the square of this side whose lower-left corner is its home.
constexpr float kSnapSquare = 10;
constexpr double kShrinkAfter = 0.3, kTapPromptAfter = 1.0;

constexpr Vec2 kPartHome[kParts + 1] = {
    {}, {616, 492}, {400, 423}, {566, 265}, {435, 282}, {478, 486}, {507, 365}, {618, 354},
};
constexpr Vec2 kPartScatter[kParts + 1] = {
    {}, {821, 606}, {140, 509}, {696, 95}, {165, 234}, {386, 655}, {412, 90}, {894, 351},
};

}  // namespace game::scooty_repair
