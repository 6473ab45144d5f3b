// A steady frame allocates nothing: with every kind of node that draws (sprites with and without
// a global z, a label, a radial progress timer, a particle system at its steady count) and
// actions running for ever, a frame's logic and its draw list reuse what earlier frames made.
// This program counts every operator new, so it is a program of its own.
#include <gtest/gtest.h>

#include "bench/CountingAllocator.h"
#include "engine/Actions.h"
#include "engine/DrawList.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/engine/AssetFixture.h"

namespace {

using namespace engine;

struct Stage {
    Stage()
    {
        // A name longer than a string keeps in place, as most of the game's are.
        dir.write("a-picture-with-a-longer-name.png", engine_test::pngHeader(16, 16));
        RuntimeOptions options;
        options.assetRoot = dir.path();
        runtime = std::make_unique<Runtime>(options, Runtime::Backends{});
        Context& c = runtime->context();
        scene = Scene::create(c);
        for (int i = 0; i < 60; ++i) {
            auto sprite = Sprite::create(c, "a-picture-with-a-longer-name.png");
            sprite->setPosition(float(10 * i), float(5 * i));
            if (i % 7 == 0) sprite->setGlobalZOrder(float(i % 3) - 1);  // the list is sorted every frame
            sprite->runAction(act::forever(act::seq({act::moveBy(0.5, {20, 0}), act::moveBy(0.5, {-20, 0})})));
            sprite->runAction(act::forever(act::rotateBy(1, 90)));
            scene->addChild(sprite, i % 5);
        }
        auto label = Label::createWithTTF(c, "A label that stays as it is", "ARLRDBD.ttf", 30, {300, 80});
        scene->addChild(label);
        auto timer = ProgressTimer::create(c, Sprite::create(c, "a-picture-with-a-longer-name.png"));
        timer->setPercentage(62);
        scene->addChild(timer);
        ParticleConfig rain;
        rain.totalParticles = 800;
        rain.life = 1;
        rain.texture = "a-picture-with-a-longer-name.png";
        scene->addChild(ParticleSystem::create(c, rain));
        runtime->director().runWithScene(scene);
    }
    void frame()
    {
        runtime->frame(1.0 / 60);
        runtime->director().buildDrawList(list);
    }

    // In the order they must outlive each other: the scene's nodes go before the services
    // they reach, the files last.
    engine_test::TempDir dir;
    std::unique_ptr<Runtime> runtime;
    Ref<Scene> scene;
    DrawList list;
};

TEST(SteadyFrame, AllocatesNothing)
{
    Stage stage;
    for (int i = 0; i < 180; ++i) stage.frame();  // the particles reach their steady count
    ASSERT_GT(stage.list.vertices().size(), 6u * 600);
    const long before = bench::allocationCount();
    for (int i = 0; i < 120; ++i) stage.frame();
    EXPECT_EQ(bench::allocationCount() - before, 0) << "allocations in 120 steady frames";
}

}  // namespace
