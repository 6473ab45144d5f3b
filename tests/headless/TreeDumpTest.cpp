/*
 * Builds small node trees by hand, dumps them and checks the JSON for geometry, state and the
 * exact set of fields. Each test makes its own World, creates nodes from its context, and then
 * reads the dump or calls worldBox directly. Expected boxes are in canvas units, after the
 * scaling, rotation and position of the node and its ancestors.
 */
#include "engine/headless/TreeDump.h"

#include <gtest/gtest.h>

#include "engine/Label.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using engine::headless::TreeDump;
using nlohmann::json;

namespace {

// The runtime comes first because the context reference is taken from it, and members are
// initialised in the order of declaration.
struct World {
    engine::Runtime runtime{engine::RuntimeOptions{}, {}};
    engine::Context& ctx = runtime.context();
};

// Goes through text so that a box in the dump's own JSON type can be compared with a plain json
// value.
json box(const TreeDump::Json& node) { return json::parse(node["box"].dump()); }

}  // namespace

TEST(TreeDump, BoxFollowsEveryTransformUpToTheCanvas)
{
    World w;
    auto scene = engine::Scene::create(w.ctx, "S");
    auto parent = engine::Node::create(w.ctx);
    parent->setContentSize({200, 100});
    parent->setPosition(100, 100);
    parent->setScale(2);
    auto child = engine::Node::create(w.ctx);
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(50, 25);
    parent->addChild(child);
    scene->addChild(parent);

    auto dumped = TreeDump::dump(*scene);
    // The parent scales about its lower-left anchor; the child's content, 40..60 × 20..30 in
    // the parent, doubles and moves by (100, 100).
    EXPECT_EQ(box(dumped["children"][0]), json::parse("[100.0, 100.0, 400.0, 200.0]"));
    // A box is x, y, width and height, not two corners: 40 × 2 + 100 = 180 and 20 × 2 + 100 = 140,
    // with a size of 20 × 2 by 10 × 2.
    EXPECT_EQ(box(dumped["children"][0]["children"][0]), json::parse("[180.0, 140.0, 40.0, 20.0]"));
}

TEST(TreeDump, RotatedNodeGetsItsEnclosingBox)
{
    World w;
    auto node = engine::Node::create(w.ctx);
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    node->setRotation(90);
    // Turned by 90 degrees about its centre, the 40 by 20 node covers 90 to 110 across and 80 to
    // 120 up. The tolerance allows for rounding in the float rotation. The node has no parent, so
    // its own transform is the whole path.
    const engine::Rect r = TreeDump::worldBox(*node);
    EXPECT_NEAR(r.origin.x, 90, 1e-4);
    EXPECT_NEAR(r.origin.y, 80, 1e-4);
    EXPECT_NEAR(r.size.width, 20, 1e-4);
    EXPECT_NEAR(r.size.height, 40, 1e-4);
    // With the same angle on both axes the rotation is a single number; different angles give a
    // pair, as the skewed sprite in the next test shows.
    EXPECT_EQ(TreeDump::dump(*node)["rot"], 90.0);
}

TEST(TreeDump, NodesCarryTheirKindAndState)
{
    World w;
    auto scene = engine::Scene::create(w.ctx, "S");
    auto sprite = engine::Sprite::create(w.ctx, "missing.png");
    sprite->setOpacity(254);
    // A hidden node is still dumped, with its state in the visible field.
    sprite->setVisible(false);
    sprite->setTag(12);
    sprite->setScale(0.5f, 2);
    sprite->setRotationSkew(10, 20);
    auto label = engine::Label::createWithTTF(w.ctx, "Hello", "ARLRDBD.ttf", 20);
    // The label is added first but has the higher z, so the order in the dump must come from z and
    // not from insertion.
    scene->addChild(label, 3);
    scene->addChild(sprite, -1);

    auto dumped = TreeDump::dump(*scene);
    const auto& kids = dumped["children"];
    ASSERT_EQ(kids.size(), 2u);
    // Drawing order: the negative z first.
    EXPECT_EQ(kids[0]["type"], "Sprite");
    EXPECT_EQ(kids[0]["image"], "missing.png");
    // A field that does not apply to a node's type is present as JSON null rather than left out.
    EXPECT_EQ(kids[0]["text"], nullptr);
    EXPECT_EQ(kids[0]["opacity"], 254);
    EXPECT_EQ(kids[0]["visible"], false);
    EXPECT_EQ(kids[0]["z"], -1);
    EXPECT_EQ(kids[0]["tag"], 12);
    EXPECT_EQ(json::parse(kids[0]["scale"].dump()), json::parse("[0.5, 2.0]"));
    EXPECT_EQ(json::parse(kids[0]["rot"].dump()), json::parse("[10.0, 20.0]"));
    EXPECT_EQ(kids[1]["type"], "Label");
    EXPECT_EQ(kids[1]["text"], "Hello");
    EXPECT_EQ(kids[1]["image"], nullptr);
    EXPECT_EQ(kids[1]["z"], 3);
}

TEST(TreeDump, EveryNodeHasExactlyTheFieldsOfTheTrace)
{
    World w;
    auto scene = engine::Scene::create(w.ctx, "S");
    auto node = engine::Node::create(w.ctx);
    node->setName("named");
    scene->addChild(node);
    // The names are compared as a list, so their order counts as well. It is not alphabetical, so
    // the dump's type has to keep insertion order, which a plain nlohmann::json does not. The name
    // given to the node above has no field of its own.
    const std::vector<std::string> fields = {"type", "image", "text",    "pos", "scale", "rot",
                                             "opacity", "visible", "z", "tag",   "box",   "children"};
    auto dumped = TreeDump::dump(*scene);
    // Checks the scene and a leaf, so a node without children must still have the children field.
    for (const auto* n : {&dumped, &dumped["children"][0]}) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : n->items()) keys.push_back(key);
        EXPECT_EQ(keys, fields);
    }
}
