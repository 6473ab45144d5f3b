/*
 * Tests what the levels share: the top bar's buttons, their places, and the helper that keeps a
 * node within the sides of a narrow canvas. A small probe level is built with either the full bar
 * or the two garage buttons, and counts the touches the bar does not take. The tests tap and press
 * keys on it, then compare that count with the sounds, the host calls and the scenes started.
 */
#include "game/shell/LevelLayer.h"

#include "game/GameFixture.h"

namespace testing_game {
namespace {

// A level whose other touches go on while the top bar leads away, as in the garage levels:
// the bar itself must refuse a second way out.
class ProbeLevel : public game::LevelLayer {
public:
    // The compact layout is applied before the bar is made, and touches are registered last, when
    // the buttons they are checked against exist.
    static engine::Ref<ProbeLevel> create(engine::Context& ctx, bool fullBar)
    {
        engine::Ref<ProbeLevel> level(new ProbeLevel(ctx));
        level->applyCompactLayout();
        if (fullBar) level->createTopBar();
        else level->createMenuAndNextButtons(60, 50);
        level->registerTouch();
        return level;
    }
    explicit ProbeLevel(engine::Context& ctx) : LevelLayer(ctx) {}
    // Level 10 is the last one, so its next button has no further level to open and leads to the
    // level screen.
    int levelNumber() const override { return 10; }
    bool onTouchBegan(const engine::Touch& touch) override
    {
        // tapTopBar takes no argument, so the touch has to be stored before it is asked.
        storeTouch(touch);
        if (!tapTopBar()) ++otherTouches;
        return true;
    }
    void end() { finishLevel(); }
    using LevelLayer::onCanvas;
    int otherTouches = 0;
};

class LevelLayerTest : public GameFixture {
protected:
    ProbeLevel* start(bool fullBar)
    {
        makeRuntime();
        sceneStarts = 0;
        auto scene = engine::Scene::create(ctx(), "Probe");
        auto level = ProbeLevel::create(ctx(), fullBar);
        scene->addChild(level);
        runScene(scene);
        // Hooked up after the probe scene has been run, so the count covers only the scenes the
        // level leads to.
        director().onSceneStart = [this](engine::Scene&) { ++sceneStarts; };
        frames(1);
        // The scene holds the level, so the plain pointer stays valid while that scene lives.
        return level.get();
    }
    int sceneStarts = 0;
};

TEST_F(LevelLayerTest, OnTheNarrowCanvasAPlacePastASideEdgeMovesInJustEnoughAndNoOtherMoves)
{
    makeRuntime({768, 1024});
    auto level = ProbeLevel::create(ctx(), false);
    struct Case {
        float width;
        engine::Vec2 at, expected;
    };
    // The anchor is the node's middle, so a node 100 wide may have its x from 50 to 768 - 50 =
    // 718. For the one 1000 wide the two limits cross, 500 on the left against 268 on the right,
    // and the left one wins.
    const Case cases[] = {
        {100, {384, 500}, {384, 500}},   // on the canvas
        {100, {718, 500}, {718, 500}},   // touching the right edge
        {100, {800, 500}, {718, 500}},   // past it: its right side on the edge
        {100, {30, -40}, {50, -40}},     // past the left edge; above and below stay
        {100, {-500, 2000}, {50, 2000}}, // wholly off to the left
        {1000, {600, 0}, {500, 0}},      // wider than the canvas: its left side on the edge
    };
    for (const Case& c : cases) {
        auto node = engine::Node::create(ctx());
        node->setContentSize({c.width, 50});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition({1, 1});
        level->addChild(node);
        EXPECT_EQ(level->onCanvas(*node, c.at), c.expected) << c.at.x << " " << c.at.y;
        EXPECT_EQ(node->position(), engine::Vec2(1, 1)) << "only measured";
    }
}

TEST_F(LevelLayerTest, ASecondTapOrTheBackKeyDuringTheBounceLeadsNowhereElse)
{
    struct Case {
        const char* name;
        bool fullBar;
        bool nextButton;
    };
    // Each case starts a new runtime, so the sound, host call and scene counts expected below are
    // for that case alone.
    for (const Case c : {Case{"menu", true, false}, Case{"next level", true, true}, Case{"garage menu", false, false},
                         Case{"garage next level", false, true}}) {
        ProbeLevel* level = start(c.fullBar);
        engine::Sprite* button = c.nextButton ? level->backButton : level->menuButton;
        if (c.nextButton) {
            level->end();
            // The next button starts at scale 0 and grows once the level is finished, so it needs
            // this time before it can be tapped.
            wait(0.6);
        }
        // The second tap and the back key come with no frame waited between, while the first tap
        // is still leading away. One click, one scene start and, for the next button alone, one
        // full-screen ad show that they added nothing.
        tapNode(button);
        tapNode(button);
        backKey();
        EXPECT_EQ(level->otherTouches, 0) << c.name << ": a tap on a button is the bar's";
        EXPECT_EQ(audio_->count("TapButton53.mp3"), 1) << c.name;
        EXPECT_EQ(host_->count("ShowFullScreenAd"), c.nextButton ? 1 : 0) << c.name;
        wait(2.0);
        EXPECT_EQ(sceneStarts, 1) << c.name;
        EXPECT_EQ(sceneName(), "LevelScreen") << c.name << ": no level after the last";
    }
}

TEST_F(LevelLayerTest, TheGarageBarHasOnlyTheMenuAndNextButtonsInItsCorners)
{
    ProbeLevel* level = start(false);
    EXPECT_EQ(level->videoButton, nullptr);
    EXPECT_EQ(level->cameraButton, nullptr);
    // The 60 passed to createMenuAndNextButtons is the distance from the side and from the top,
    // and the 50 is the z order.
    EXPECT_EQ(level->menuButton->position(), engine::Vec2(60, 768 - 60));
    EXPECT_EQ(level->backButton->position(), engine::Vec2(1024 - 60, 768 - 60));
    EXPECT_EQ(level->backButton->scale(), 0.0f);
    EXPECT_EQ(level->menuButton->localZOrder(), 50);
    tap(512, 384);
    EXPECT_EQ(level->otherTouches, 1) << "a touch beside the buttons goes on to the level";
}

}  // namespace
}  // namespace testing_game
