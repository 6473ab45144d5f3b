#pragma once
// The garage and the scooter of levels 6 and 7. Level 6 (ScootyBreaking) leaves the scooter
// broken and level 7 (ScootyRepair) starts from it, so both build it here from one set of
// images and part positions: the broken state below is level 6's last picture and level 7's
// first.
//
// A level derives from it beside GameLayer, so the sprites below are the level's own fields,
// and builds in the order of its layout: buildGarage (far background, door, garage), its girl
// (addGirl: her walk-in and mood loop are the same in both levels), buildScooter, its tools
// and buttons, createHintMarkers. Level 7 calls
//     buildScooter({263, 351}, ScooterState::Broken);
// and then works on the same headLight, flatTyre, scratches and dust that level 6 broke.
// The parts hang in the scooter's own coordinates; partInLayer gives where a part lies on
// the level's layer (hint markers, hit tests, sparkles). bounce is the tap of both levels'
// menu and next buttons.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "game/shell/SceneHelpers.h"

namespace game {

enum class ScooterState {
    Whole,   // level 6 at its start: headlight intact, tyre full, no scratches, no dust
    Broken,  // level 6 at its end, level 7 at its start: all of it broken, flat and dusty
};

class GarageStage {
public:
    static constexpr engine::Vec2 kDoorAt{504, 517};
    // Level 6's scooter before and after its tyre has gone flat (it sinks by 2 units).
    static constexpr engine::Vec2 kScooterAt{263, 354};
    static constexpr engine::Vec2 kScooterFlatAt{263, 352};
    // Parts, in the scooter's coordinates; index 0 of the arrays stays empty.
    static constexpr engine::Vec2 kHeadLightAt{192, 519};
    static constexpr engine::Vec2 kFlatTyreAt{198, 87};
    static constexpr std::array<engine::Vec2, 3> kScratchAt{{{}, {196, 198}, {210, 355}}};
    static constexpr std::array<engine::Vec2, 5> kDustAt{{{}, {194, 255}, {130, 338}, {254, 414}, {118, 506}}};
    static constexpr const char* kHeadLightWhole = "L6_ScootyHeadLight_1.png";
    static constexpr const char* kHeadLightBroken = "L6_ScootyHeadLight_2.png";
    // The headlight's tag once it is broken.
    static constexpr int kBrokenTag = 10;
    // Where a hint marker waits while it is not needed.
    static constexpr engine::Vec2 kParked{100000, 100000};
    // Both levels' menu and next buttons: this far in from the top corners, at this z.
    static constexpr float kButtonInset = 60;
    static constexpr int kButtonZ = 50;

    engine::Sprite* door = nullptr;
    engine::Sprite* scooter = nullptr;
    engine::Sprite* headLight = nullptr;
    engine::Sprite* flatTyre = nullptr;
    std::array<engine::Sprite*, 3> scratches{};
    std::array<engine::Sprite*, 5> dust{};
    // Indices 1 to 4.
    std::array<engine::Sprite*, 5> hintMarkers{};

    // The far background (z 0), the door (z 2) and the garage drawn over it (z 2).
    void buildGarage(engine::Node* layer);
    // The scooter at z 7 with its parts, all at z 0 in the scooter.
    void buildScooter(engine::Vec2 at, ScooterState state);
    // Hint markers 1 to 4, parked and hidden, each pulsing for ever.
    void createHintMarkers(int z);
    // Marker i parked at kParked and hidden, its opacity as given.
    void parkHintMarker(int i, std::uint8_t opacity = 255);
    // Marker i shown on a point of the layer.
    void showHintMarker(int i, engine::Vec2 at);

    // A part's position converted from the scooter's coordinates into the layer's.
    engine::Vec2 partInLayer(const engine::Node* part) const;
    // A point of the scooter's coordinates in the layer's.
    engine::Vec2 scooterToLayer(engine::Vec2 point) const;

    // The girl who waits in the garage: built through her factory, added at z 5 in the party
    // outfit at 0.35, walking in from (1796, 184) to (796, 184) in 4.0 s with a sad face,
    // then changing her mood now and then for the rest of the scene.
    template <class Girl>
    static Girl* addGirl(engine::Node* layer);

    // The tap of a menu or next button: it dips and springs back from its scale at the
    // moment of the tap, then `then` runs.
    static void bounce(engine::Sprite* button, std::function<void()> then);

private:
    // Stops walking and starts the mood loop (r1 and r2 drawn once, the mood and its length
    // at every turn).
    template <class Girl>
    static engine::act::A moodLoop(Girl* girl);

    engine::Node* layer_ = nullptr;
};

template <class Girl>
Girl* GarageStage::addGirl(engine::Node* layer)
{
    using namespace engine::act;
    auto girl = Girl::create(layer->context());
    layer->addChild(girl, 5);
    girl->createCharacter(2, 2);
    girl->setScaleXY(0.35f, 0.35f);
    girl->setPosition({1796, 184});
    girl->walking();
    girl->sadFace(50);
    // Her own actions hold her plainly: they cannot outlive her.
    Girl* walker = girl.get();
    girl->runAction(seq({moveTo(4.0, {796, 184}), call([walker] {
                             walker->stopWalking();
                             walker->runAction(moodLoop(walker));
                         })}));
    return walker;
}

template <class Girl>
engine::act::A GarageStage::moodLoop(Girl* girl)
{
    using namespace engine::act;
    engine::Context& ctx = girl->context();
    const float before = 2 + 3 * float(randomFraction(ctx));
    const float after = 2 + 3 * float(randomFraction(ctx));
    return forever(seq({delay(before), call([girl] {
                            const std::uint32_t n = random32(girl->context()) % 3;
                            const float seconds = 1.5f + 1.5f * float(randomFraction(girl->context()));
                            if (n == 0) girl->sadFace(seconds);
                            if (n == 1) girl->angryFace(seconds);
                            if (n == 2) girl->happyFace(seconds);
                        }),
                        delay(after)}));
}

}  // namespace game
