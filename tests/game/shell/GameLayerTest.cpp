/*
 * Checks what full-screen layers share, using a small subclass that counts the touches reaching
 * it: the compact squeeze, the mapping of touches back through it, cancelled touches, the timed
 * touch lock and the sparkle effect. makeLayer sets the compact flag, creates the layer, puts it
 * into a running scene and runs one frame. Tests that send touches go through it, while the
 * portrait test reads only the transform and needs no scene.
 */
#include "game/shell/GameLayer.h"

#include "engine/Sprite.h"
#include "game/GameFixture.h"
#include "game/shell/SceneHelpers.h"

namespace testing_game {
namespace {

// A bare full-screen scene for the shared behaviour.
class ProbeLayer : public game::GameLayer {
public:
    static engine::Ref<ProbeLayer> create(engine::Context& ctx) { return createLayer<ProbeLayer>(ctx); }
    explicit ProbeLayer(engine::Context& ctx) : GameLayer(ctx) {}
    bool init() override
    {
        applyCompactLayout();
        left = game::createSprite(this, "missing.png", {0, 384}, 0, 1, 1);
        registerListeners(true);
        return true;
    }
    // The base handler runs first, but its answer is dropped: true is returned for each touch, so
    // the count doesn't depend on what the base would have accepted.
    bool onTouchBegan(const engine::Touch& t) override
    {
        GameLayer::onTouchBegan(t);
        ++began;
        return true;
    }
    // The probe has no cancel handler of its own, so ended also goes up when the base passes a
    // cancelled touch on as an end.
    void onTouchEnded(const engine::Touch& t) override
    {
        ++ended;
        GameLayer::onTouchEnded(t);
    }
    engine::Sprite* left = nullptr;
    int began = 0, ended = 0;
};

class GameLayerTest : public GameFixture {
protected:
    ProbeLayer* makeLayer(bool compact)
    {
        makeRuntime();
        // Has to be set before create, because init applies the compact layout while the layer is
        // being made.
        game::isIphone5 = compact;
        auto scene = engine::Scene::create(ctx(), "Probe");
        auto layer = ProbeLayer::create(ctx());
        scene->addChild(layer);
        runScene(scene);
        frames(1);
        // The raw pointer stays valid after the local references are gone because the running
        // scene holds the layer as its child.
        return layer.get();
    }
};

TEST_F(GameLayerTest, CompactSqueezePutsTheCanvasEdgesAtTenPercent)
{
    ProbeLayer* layer = makeLayer(true);
    EXPECT_FLOAT_EQ(layer->edgeInset, 130.0f);
    // The width shrinks to 0.8 about the middle, so world x = 102.4 + 0.8 · x: 0 lands at 102.4,
    // 1024 at 921.6, and the button at -70 at 102.4 - 56 = 46.4.
    EXPECT_NEAR(layer->convertToWorldSpace({0, 0}).x, 102.4f, 1e-3);
    EXPECT_NEAR(layer->convertToWorldSpace({1024, 0}).x, 921.6f, 1e-3);
    // A button at 60 − 130 appears about 46 units from the left border.
    EXPECT_NEAR(layer->convertToWorldSpace({-70, 0}).x, 46.4f, 1e-3);
    EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f);
}

TEST_F(GameLayerTest, PortraitSqueezesTheHeight)
{
    makeRuntime({768, 1024});
    game::isIphone5 = true;
    auto layer = ProbeLayer::create(ctx());
    EXPECT_FLOAT_EQ(layer->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(layer->scaleY(), 0.8f);
    // Edge buttons stay on the screen: nothing pushes them sideways past the borders.
    EXPECT_FLOAT_EQ(layer->edgeInset, 0.0f);
    // The width isn't squeezed in portrait, so an inset of 130 as in landscape would put this
    // button at 60 - 130 = -70, outside the left border.
    const engine::Vec2 button = layer->convertToWorldSpace({60 - layer->edgeInset, 1024 - 60});
    EXPECT_GT(button.x, 0.0f);
    EXPECT_LT(button.y, 1024.0f);
}

TEST_F(GameLayerTest, TouchPointUndoesTheSqueeze)
{
    ProbeLayer* layer = makeLayer(true);
    // The tap is given in world units: (102.4 - 102.4) / 0.8 = 0 in the layer's own. The height
    // isn't squeezed, so y stays 200, and the log shows the converted point.
    tap(102.4f, 200);
    EXPECT_NEAR(layer->touchPoint.x, 0.0f, 1e-3);
    EXPECT_NEAR(layer->touchPoint.y, 200.0f, 1e-3);
    EXPECT_TRUE(log_->has("pos[0]=Vec2(0.00,200.00);"));
}

TEST_F(GameLayerTest, CancelActsAsEndWithOneLogLine)
{
    ProbeLayer* layer = makeLayer(false);
    frames(1);
    // Began and Cancelled use different points so that the log line tells which one wrote it: the
    // cancel does, and the beginning writes none.
    touch(engine::TouchPhase::Began, 300, 300);
    touch(engine::TouchPhase::Cancelled, 310, 305);
    EXPECT_EQ(layer->ended, 1);
    EXPECT_EQ(log_->lines.size(), 1u);
    EXPECT_EQ(log_->lines.front(), "pos[0]=Vec2(310.00,305.00);");
    EXPECT_EQ(layer->touchLogCount, 1);
}

TEST_F(GameLayerTest, HoldTouchOffTwiceReenablesAfterTheSecondCall)
{
    ProbeLayer* layer = makeLayer(false);
    // The first lock alone would end at 1.0 s, the second ends at 0.5 + 1.0 = 1.5 s. At 1.4 s
    // touches must still be off, which fails if the first call's timer is left running.
    layer->HoldTouchOFF(1.0f);
    wait(0.5);
    layer->HoldTouchOFF(1.0f);
    wait(0.9);  // 1.4 s after the first call
    EXPECT_FALSE(layer->touchListener->isEnabled());
    tap(10, 10);
    EXPECT_EQ(layer->began, 0);
    wait(0.2);
    EXPECT_TRUE(layer->touchListener->isEnabled());
    tap(10, 10);
    EXPECT_EQ(layer->began, 1);
}

TEST_F(GameLayerTest, ParticleFlagChoosesTheSparkle)
{
    ProbeLayer* layer = makeLayer(false);
    game::setParticle(layer, {100, 100}, true);
    game::setParticle(layer, {100, 100}, false);
    ASSERT_EQ(audio_->effects.size(), 2u);
    EXPECT_EQ(audio_->effects[0].file, "Sparkle104.mp3");
    EXPECT_EQ(audio_->effects[1].file, "Sparkle107.mp3");
    // Both effects are appended to the layer's children in call order, so the last two entries
    // belong to the true and the false call.
    const auto& kids = layer->children();
    EXPECT_EQ(kids[kids.size() - 2]->name(), "PhaseCompleteParticle.plist");
    EXPECT_EQ(kids.back()->name(), "ToolCompleteParticle.plist");
    EXPECT_EQ(kids.back()->localZOrder(), 1000);
}

}  // namespace
}  // namespace testing_game
