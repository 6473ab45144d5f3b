#pragma once
#include "engine/Geometry.h"

namespace engine {

// The single touch, in canvas units (origin lower left, y up) and in view units (window
// pixels, origin top left).
struct Touch {
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
    Vec2 locationInView;
    int id = 0;
};

enum class KeyCode { Back, Menu, Space, Enter, Other };

}  // namespace engine
