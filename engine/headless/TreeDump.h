#pragma once
// The node tree as JSON for the trace's "tree" event. Each node carries what a player or a
// driving program needs to find and hit it: its type, image or text, local transform and
// state, and its box in canvas units, the rectangle a tap must land in.
#include <nlohmann/json.hpp>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine::headless {

class TreeDump {
public:
    using Json = nlohmann::ordered_json;

    // The node and its whole subtree, children in drawing order.
    static Json dump(Node& node);
    // The node's content rectangle in world (canvas) space: [x, y, w, h].
    static Rect worldBox(const Node& node);
};

}  // namespace engine::headless
