#pragma once
// A character as data: the images, coordinates and anchors of its sprite tree, the images of
// its expressions and the steps of its walk. Puppet builds and drives the tree from this.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace game {

enum class Limb { HandL, LegL, LegR, HandR };

enum class Expression { Neutral, Thinking, Talking, Happy, Sad, Angry };
constexpr std::size_t kExpressionCount = 6;

// Segment 0 of a limb hangs on the dress, every later segment on the one before it.
struct SegmentLook {
    Limb limb;
    std::string image;
    int z;
    engine::Vec2 position;
    engine::Vec2 anchor;
};

struct HeadLook {
    std::string face;
    engine::Vec2 anchor;
    engine::Vec2 position;
    // The nod turns to nodFrom in 1 s and back to nodTo in 1 s, for ever.
    float nodFrom;
    float nodTo;
    std::string eyeWhite;
    engine::Vec2 eyeWhitePosition;
    std::string eyeBall;
    engine::Vec2 eyeBallPosition;
    // How far the eyeball looks aside.
    engine::Vec2 glance;
    std::string hair;
    engine::Vec2 hairPosition;
    // Indexed by Expression; empty where the character has no such face. The neutral image is
    // also the one the overlay is created with.
    std::array<std::string, kExpressionCount> expressions;
    // Unset: centred on the head image.
    std::optional<engine::Vec2> overlayPosition;

    const std::string& image(Expression e) const { return expressions[std::size_t(e)]; }
};

// One step of a walk loop: over `seconds`, turn to `angle` and squash to (1, scaleY),
// whichever are given; a step with neither is a pause.
struct WalkStep {
    double seconds;
    std::optional<float> angle;
    std::optional<float> scaleY;
};

struct PuppetLook {
    std::string dress;
    std::string backLayer;  // empty: none
    engine::Vec2 dressAnchor;
    std::vector<SegmentLook> segments;  // in creation order
    // The shadow sits at the foot point moved by this offset.
    engine::Vec2 shadowOffset;
    float shadowScale;
    std::array<HeadLook, 2> heads;
    // The girls' hair lies over the expression overlay, the boy's overlay over his hair.
    bool overlayOverHair;
    // One loop per leg segment, index 0 at the body.
    std::vector<std::vector<WalkStep>> walkL;
    std::vector<std::vector<WalkStep>> walkR;
    // How every leg segment eases back when the walk stops.
    WalkStep walkStop;
};

}  // namespace game
