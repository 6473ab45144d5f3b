/*
 * Turns a node tree into nested JSON, one object per node, by recursing from the given node down.
 * The helpers in the unnamed namespace test the node's run-time type and answer null where a value
 * does not apply, so every object has the same keys. The JSON type keeps insertion order, so the
 * order of the assignments is the order in the output.
 */
#include "engine/headless/TreeDump.h"

#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/headless/Trace.h"

namespace engine::headless {

namespace {

Trace::Json pair(float a, float b) { return Trace::Json::array({Trace::shortest(a), Trace::shortest(b)}); }

Trace::Json imageOf(const Node& node)
{
    if (auto sprite = dynamic_cast<const Sprite*>(&node)) return sprite->image();
    // A timer shows its picture through an inner sprite; one without a sprite falls through to
    // null.
    if (auto timer = dynamic_cast<const ProgressTimer*>(&node); timer && timer->sprite()) return timer->sprite()->image();
    return nullptr;
}

Trace::Json textOf(const Node& node)
{
    if (auto label = dynamic_cast<const Label*>(&node)) return label->string();
    return nullptr;
}

Trace::Json rotationOf(const Node& node)
{
    // A plain rotation is one angle; a skew keeps both components.
    if (node.rotationSkewX() == node.rotationSkewY()) return Trace::shortest(node.rotation());
    return pair(node.rotationSkewX(), node.rotationSkewY());
}

}  // namespace

Rect TreeDump::worldBox(const Node& node)
{
    const Size size = node.contentSize();
    // The rectangle starts at the node's own origin, so its place in the world comes from the
    // transform alone.
    return node.nodeToWorldTransform().applyRect({0, 0, size.width, size.height});
}

TreeDump::Json TreeDump::dump(Node& node)
{
    // Sorting must come before the loop over the children, which takes them as they are stored; it
    // is also why the node is not const.
    node.sortChildren();
    const Rect box = worldBox(node);
    Json out = Json::object();
    out["type"] = node.typeName();
    out["image"] = imageOf(node);
    out["text"] = textOf(node);
    out["pos"] = pair(node.position().x, node.position().y);
    out["scale"] = pair(node.scaleX(), node.scaleY());
    out["rot"] = rotationOf(node);
    out["opacity"] = node.opacity();
    out["visible"] = node.isVisible();
    out["z"] = node.localZOrder();
    out["tag"] = node.tag();
    out["box"] = Json::array({Trace::shortest(box.origin.x), Trace::shortest(box.origin.y),
                              Trace::shortest(box.size.width), Trace::shortest(box.size.height)});
    Json children = Json::array();
    for (const auto& child : node.children()) children.push_back(dump(*child));
    out["children"] = std::move(children);
    return out;
}

}  // namespace engine::headless
