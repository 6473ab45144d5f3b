// Per-frame cost of the engine core: stepping many running actions of mixed kinds, and
// updating the transforms of a node tree.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/DrawList.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

// The frame animations name images that do not exist; their one error line each is noise here.
class QuietLog : public Log {
public:
    void write(LogLevel, const std::string&) override {}
};

Runtime::Backends quietBackends()
{
    Runtime::Backends backends;
    backends.log = std::make_unique<QuietLog>();
    return backends;
}

struct Engine {
    Runtime runtime{RuntimeOptions{}, quietBackends()};
    Ref<Scene> scene = Scene::create(runtime.context());
    Engine() { runtime.director().runWithScene(scene); }
};

// Ten kinds of action, each running for ever so the count stays the same frame after frame.
Ref<Action> mixedAction(int kind, int* counter)
{
    using namespace act;
    switch (kind % 10) {
    case 0: return forever(seq({moveBy(0.5, {10, 0}), moveBy(0.5, {-10, 0})}));
    case 1: return forever(seq({scaleTo(0.3, 0.9f), scaleTo(0.3, 1.0f)}));
    case 2: return forever(rotateBy(0.3, 50));
    case 3: return forever(seq({fadeTo(0.4, 100), fadeTo(0.4, 255)}));
    case 4: return forever(seq({delay(0.1), call([counter] { ++*counter; })}));
    case 5: return forever(seq({jumpBy(0.5, {5, 0}, 20, 1), jumpBy(0.5, {-5, 0}, 20, 1)}));
    case 6: return forever(seq({easeElasticOut(moveBy(1, {0, 10}), 0.3f), easeElasticIn(moveBy(1, {0, -10}), 0.3f)}));
    case 7: return forever(spawn({tintTo(0.2, 0, 255, 255), rotateTo(0.2, 10)}));
    case 8: return forever(cardinalSplineBy(2, {{0, 0}, {10, 20}, {30, 0}, {0, 0}}, 0.5f));
    default: return forever(seq({delay(0.05), animate({"a.png", "b.png"}, 0.1)}));
    }
}

void BM_StepMixedActions(benchmark::State& state)
{
    const int actions = int(state.range(0));
    const int perNode = int(state.range(1));
    Engine e;
    int counter = 0;
    for (int n = 0; n < actions / perNode; ++n) {
        auto node = Node::create(e.runtime.context());
        e.scene->addChild(node);
        for (int k = 0; k < perNode; ++k) node->runAction(mixedAction(n * perNode + k, &counter));
    }
    e.runtime.director().stepFrame(kFrame);
    for (auto _ : state) e.runtime.director().stepFrame(kFrame);
    benchmark::DoNotOptimize(counter);
    state.counters["actions"] = actions;
}
BENCHMARK(BM_StepMixedActions)->Args({10000, 1})->Args({10000, 10})->Unit(benchmark::kMicrosecond);

// A tree of 1,000 nodes, ten children a node down to three levels and the rest at the
// bottom; every node turns a little each frame and the frame's drawing walk recomputes
// every world transform.
void BM_UpdateTransformsOfATree(benchmark::State& state)
{
    Engine e;
    std::vector<Node*> nodes;
    std::function<void(Node&, int)> grow = [&](Node& parent, int depth) {
        for (int i = 0; i < 10 && nodes.size() < 1000; ++i) {
            auto child = Node::create(e.runtime.context());
            child->setContentSize({20, 20});
            child->setAnchorPoint({0.5f, 0.5f});
            child->setPosition(float(i * 3), float(depth * 2));
            nodes.push_back(child.get());
            parent.addChild(child);
            if (depth < 3) grow(*child, depth + 1);
        }
    };
    while (nodes.size() < 1000) grow(*e.scene, 0);
    DrawList list;
    float angle = 0;
    for (auto _ : state) {
        angle += 1;
        for (Node* n : nodes) n->setRotation(angle);
        e.scene->visit(list, AffineTransform::identity(), 255);
        benchmark::DoNotOptimize(nodes.back()->nodeToWorldTransform());
    }
    state.counters["nodes"] = double(nodes.size());
}
BENCHMARK(BM_UpdateTransformsOfATree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
