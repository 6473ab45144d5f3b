#pragma once
// A label's text laid out and styled: what a backend paints into a texture.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

struct TextLine {
    std::string text;
    float x = 0;  // left edge, in the box, from its left
    float y = 0;  // top edge, in the box, from its top (y down)
    float width = 0;
};

// One immutable rendering of a label: what the backend turns into a texture.
class TextImage : public RefCounted {
public:
    std::uint64_t id = 0;
    std::string font;
    int fontSize = 0;  // after shrinking
    Color4B color;
    int outline = 0;
    Color4B outlineColor;
    bool shadow = false;
    Vec2 shadowOffset;
    Color4B shadowColor;
    Size box;        // the label's content size
    float margin = 0;  // room around the box for outline and shadow
    std::vector<TextLine> lines;
};

}  // namespace engine
