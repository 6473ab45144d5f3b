#pragma once
// Level 5 as data: where the girl's layers, the bubbles, the tray and the tools are, what each
// tool shows and sounds like, the thresholds of the tool rules, the phases' slides and the
// tears' paths. Coordinates are canvas units of the 1024 × 768 canvas, in portrait as well.
#include <array>
#include <cstdint>
#include <span>

#include "engine/Geometry.h"

namespace game::makeup {

inline constexpr int kToolCount = 8;
inline constexpr int kExtraCount = 3;
inline constexpr int kBubbleCount = 11;

// Tool numbers, the index into MakeupSpa::tools.
enum Tool { Cream, Spray, Tissue, Paper, Soap, Shower, Towel, Comb };

// A tray sprite: one of the tools or one of the extras (facial panel, soap box, its lid).
struct TrayItem {
    bool extra;
    int index;
};
constexpr TrayItem tool(int n) { return {false, n}; }
constexpr TrayItem extra(int n) { return {true, n}; }

// The tray in creation order. Every tool is then parked 1500 to the right of its place; the
// extras are given at their parking places already.
struct TrayPlace {
    TrayItem item;
    const char* image;
    engine::Vec2 at;
    int z;
};
inline constexpr TrayPlace kTray[] = {
    {tool(Cream), "L5_Facial.png", {312, 173}, 6},         {extra(0), "L5_FacialPanel.png", {1812, 139}, 5},
    {tool(Spray), "L5_HairSprayPanel.png", {733, 177}, 5}, {tool(Tissue), "L5_TissuePanel.png", {746, 168}, 5},
    {tool(Paper), "L5_PapperPanel.png", {708, 133}, 5},    {tool(Soap), "L5_SoapPanel.png", {227, 141}, 6},
    {extra(1), "L5_SoapBox.png", {1724, 147}, 5},          {extra(2), "L5_SoapBoxUp.png", {1724, 147}, 6},
    {tool(Shower), "L5_ShowerPanel.png", {521, 162}, 5},   {tool(Towel), "L5_TowelPanel.png", {848, 143}, 5},
    {tool(Comb), "L5_CombPanel.png", {520, 129}, 5},
};

// Opacity codes of a tray sprite.
inline constexpr std::uint8_t kAvailable = 255, kHeld = 0, kUsedUp = 150;

// What a tool is in the hand: its image, whether its tray picture hides while it is held,
// the sound of rubbing with it and how long that sound's gate stays shut, and where its
// sparkle shows when it finishes something.
struct ToolLook {
    const char* dragged;
    bool hiddenWhileHeld;
    const char* rubSound;
    float gateSeconds;
    engine::Vec2 sparkleAt;
};
inline constexpr engine::Vec2 kFaceSparkle{535, 409}, kHairSparkle{530, 637};
inline constexpr ToolLook kTools[kToolCount] = {
    {"L5_Facial.png", true, "cotton rub.mp3", 0.63f, kFaceSparkle},
    {"L5_HairSpray.png", true, "spray.mp3", 0.31f, kHairSparkle},
    {"L5_Tissue.png", false, "cotton rub.mp3", 0.63f, kFaceSparkle},
    {"L5_Papper_1.png", false, "cotton rub.mp3", 0.63f, kFaceSparkle},
    {"L5_Soap.png", true, "cotton rub.mp3", 0.63f, kFaceSparkle},
    {"L5_Shower.png", true, "shower.mp3", 5.34f, kFaceSparkle},
    {"L5_Towel.png", true, "cotton rub.mp3", 0.63f, kFaceSparkle},
    {"L5_Comb.png", true, "cotton rub.mp3", 0.63f, kHairSparkle},
};
inline constexpr const char* kSoiledPaper = "L5_Papper_2.png";

// The tool floats this far above the finger; the shower's water lands this far from the tool.
inline constexpr engine::Vec2 kAboveFinger{0, 60};
inline constexpr engine::Vec2 kWaterLands{-100, -50};
inline constexpr float kTissueReach = 50;
// Where the held tool waits between drags: far off the canvas.
inline constexpr engine::Vec2 kParked{100000, 100000};

// The tool rules' steps and thresholds (opacities and the spray's tag, 0 to 255).
inline constexpr int kRubStep = 5;
inline constexpr int kCreamDoneAbove = 230;
inline constexpr int kSprayDoneAbove = 230;
inline constexpr int kTearGoneBelow = 30;
inline constexpr int kPaperSoiledBelow = 230;
inline constexpr int kPaperDoneBelow = 30;
inline constexpr int kTowelDryBelow = 50;
inline constexpr int kCombHairStep = 10;
inline constexpr int kHairCleanAbove = 200;
inline constexpr int kCombDoneBelow = 30;
// The shower marks a rinsed bubble with this opacity (water in place of foam).
inline constexpr std::uint8_t kRinsed = 254;

// Input locks, seconds: every phase change, the gift box opening, every tool return.
inline constexpr float kPhaseLock = 1.5f, kGiftLock = 4.0f, kReturnLock = 1.0f;
// A finished tool's next phase follows after this; a tool flies back to the tray in this.
inline constexpr float kPhaseDelay = 1.0f, kReturnFlight = 0.45f;
// Slides in and out: this move over 1.0 s with elastic-in easing of period 1.0.
inline constexpr engine::Vec2 kSlide{-1500, 0};
inline constexpr float kSlideSeconds = 1.0f, kSlidePeriod = 1.0f;

// What phases 3 to 8 slide out, slide in and show dimmed (in, but not yet available).
struct PhaseSlides {
    std::span<const TrayItem> out, in, dimmed;
};
inline constexpr TrayItem kCreamAndSpray[] = {tool(Cream), extra(0), tool(Spray)};
inline constexpr TrayItem kTissueOnly[] = {tool(Tissue)};
inline constexpr TrayItem kPaperOnly[] = {tool(Paper)};
inline constexpr TrayItem kWashing[] = {tool(Soap), extra(1), extra(2), tool(Shower), tool(Towel)};
inline constexpr TrayItem kShowerAndTowel[] = {tool(Shower), tool(Towel)};
inline constexpr TrayItem kCombOnly[] = {tool(Comb)};
inline constexpr PhaseSlides kPhaseSlides[9] = {
    {}, {}, {},
    {kCreamAndSpray, {}, {}},
    {{}, kTissueOnly, {}},
    {kTissueOnly, kPaperOnly, {}},
    {kPaperOnly, kWashing, kShowerAndTowel},
    {kWashing, kCombOnly, {}},
    {kCombOnly, {}, {}},
};

// The girl's layers that are not in MakeupSpa's own table: the foam bubbles.
inline constexpr engine::Vec2 kBubbles[kBubbleCount] = {
    {529, 524}, {531, 469}, {495, 423}, {442, 430}, {459, 382}, {498, 344},
    {557, 335}, {601, 362}, {636, 417}, {593, 429}, {542, 413},
};

// The six paths a tear drop can run down her cheeks.
inline constexpr engine::Vec2 kTearPath0[] = {{448, 463}, {434, 447}, {426, 424}, {430, 398}, {440, 374}, {452, 359}};
inline constexpr engine::Vec2 kTearPath1[] = {{619, 462}, {629, 443}, {633, 416}, {624, 376},
                                              {616, 365}, {594, 341}, {579, 329}};
inline constexpr engine::Vec2 kTearPath2[] = {{471, 459}, {463, 431}, {454, 409}, {458, 380},
                                              {464, 363}, {471, 345}, {484, 333}};
inline constexpr engine::Vec2 kTearPath3[] = {{604, 458}, {605, 427}, {594, 392}, {596, 377}, {599, 346}, {597, 339}};
inline constexpr engine::Vec2 kTearPath4[] = {{491, 463}, {499, 440}, {499, 421}, {498, 408}, {496, 383},
                                              {496, 367}, {499, 356}, {501, 341}, {503, 324}, {504, 318}};
inline constexpr engine::Vec2 kTearPath5[] = {{578, 461}, {571, 445}, {570, 430}, {568, 417}, {574, 388},
                                              {579, 366}, {582, 336}, {567, 324}, {543, 313}};
inline constexpr std::span<const engine::Vec2> kTearPaths[6] = {kTearPath0, kTearPath1, kTearPath2,
                                                                kTearPath3, kTearPath4, kTearPath5};

// The shower's rain, on the held shower in its own coordinates; its water is a clear blue
// that shows on her skin and the light wall alike, and fades as it falls.
struct Rain {
    float red = 0.25f, green = 0.6f, blue = 1.0f;
    engine::Vec2 at{55.5f, 212.5f};
    int particles = 1500;
    engine::Vec2 posVar{50, 50};
    float endSize = 20, life = 0.2f, lifeVar = 0.4f, speed = 500, rotation = 30;
};
inline constexpr Rain kRain{};

}  // namespace game::makeup
