/*
 * Builds the garage, the scooter and the hint markers on a bare layer and checks them without any
 * level around them. The stage fills its pointers while building, and the tests read the sprites
 * through those, while the running scene's tree holds the nodes. The garage has to be built before
 * the scooter, and the scene runs one frame before a test looks. Walks, pulses and bounces are
 * then sampled at set times on the virtual clock.
 */
#include "game/minigames/GarageStage.h"

#include <set>
#include <string>

#include "engine/Layer.h"
#include "game/GameFixture.h"
#include "game/puppets/CharacterGirl1.h"
#include "game/puppets/CharacterGirl2.h"

namespace testing_game {
namespace {

using game::GarageStage;
using game::ScooterState;

// A test that builds a second scene first assigns an empty stage, so nothing it checks can be left
// over from the round before.
class GarageStageTest : public GameFixture {
protected:
    // A running scene whose layer holds the garage and a scooter in the given state.
    engine::Layer* stageWith(ScooterState state, engine::Vec2 at = GarageStage::kScooterAt)
    {
        makeRuntime();
        auto scene = engine::Scene::create(ctx(), "Garage");
        auto layer = engine::Layer::create(ctx());
        scene->addChild(layer);
        stage.buildGarage(layer.get());
        stage.buildScooter(at, state);
        stage.createHintMarkers(30);
        runScene(scene);
        frames(1);
        return layer.get();
    }
    // The eight pieces fixed to the scooter. Scratches and dust are numbered from 1, so index 0 is
    // left out here and in the loops below.
    std::vector<engine::Sprite*> parts() const
    {
        return {stage.headLight, stage.flatTyre, stage.scratches[1], stage.scratches[2],
                stage.dust[1],   stage.dust[2],  stage.dust[3],      stage.dust[4]};
    }

    template <class Girl>
    void walksInAndChangesMoods(engine::Layer* layer)
    {
        // She starts 1000 units to the right of her place and must stand exactly on it after 4 s.
        Girl* girl = GarageStage::addGirl<Girl>(layer);
        EXPECT_EQ(girl->localZOrder(), 5);
        EXPECT_EQ(girl->position(), engine::Vec2(1796, 184));
        EXPECT_EQ(girl->outfitNumber(), 2);
        const std::string sad = girl->expressionOverlay(2)->image();
        wait(4.0);
        EXPECT_EQ(girl->position(), engine::Vec2(796, 184));
        // The first mood comes no sooner than 2 s after she stops.
        wait(2.0 - 2.0 / 60);
        EXPECT_EQ(girl->expressionOverlay(2)->image(), sad);
        std::set<std::string> seen;
        // Looks once a frame for 3600 frames, so a face shown only briefly is still caught. The
        // set keeps each image once, and the sad face may count as one of the three.
        for (int i = 0; i < 60 * 60; ++i) {
            wait(1.0 / 60);
            seen.insert(girl->expressionOverlay(2)->image());
        }
        EXPECT_GE(seen.size(), 3u) << "a sad, a neutral and at least one other face in a minute";
    }

    GarageStage stage;
};

TEST_F(GarageStageTest, GarageIsFarBackgroundThenDoorUnderTheGarage)
{
    engine::Layer* layer = stageWith(ScooterState::Whole);
    const auto& kids = layer->children();
    // Stops the test here if children are missing, as the loop below indexes the first four.
    ASSERT_GE(kids.size(), 4u);
    const char* images[] = {"L4_Bg_1.png", "L6_Door_0.png", "L6_Bg.png", "L6_Scooty.png"};
    // The door and the garage share z 2, so only their order among the children puts the door
    // underneath.
    const int zs[] = {0, 2, 2, 7};
    for (int i = 0; i < 4; ++i) {
        auto* sprite = dynamic_cast<engine::Sprite*>(kids[std::size_t(i)].get());
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->image(), images[i]);
        EXPECT_EQ(sprite->localZOrder(), zs[i]);
    }
    EXPECT_EQ(stage.door->position(), engine::Vec2(504, 517));
    EXPECT_EQ(stage.scooter->position(), engine::Vec2(263, 354));
}

TEST_F(GarageStageTest, WholeAndBrokenScootersDifferOnlyInTheirDamage)
{
    struct Case {
        ScooterState state;
        const char* headLight;
        int tag;
        std::uint8_t damageOpacity;
        bool scratchesShown;
    };
    // Damage is hidden in two ways: the flat tyre and the dust by opacity 0, the scratches by
    // visibility with their opacity left at 255. Code that reveals or repairs a part has to use
    // the matching one.
    for (const Case& c : {Case{ScooterState::Whole, "L6_ScootyHeadLight_1.png", 0, 0, false},
                          Case{ScooterState::Broken, "L6_ScootyHeadLight_2.png", 10, 255, true}}) {
        stage = {};
        stageWith(c.state);
        EXPECT_EQ(stage.headLight->image(), c.headLight);
        EXPECT_EQ(stage.headLight->tag(), c.tag);
        EXPECT_EQ(stage.headLight->position(), engine::Vec2(192, 519));
        EXPECT_EQ(stage.flatTyre->image(), "L6_ScootyAirGone.png");
        EXPECT_EQ(stage.flatTyre->position(), engine::Vec2(198, 87));
        EXPECT_EQ(stage.flatTyre->opacity(), c.damageOpacity);
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(stage.scratches[i]->image(), "L6_ScootyScratch_" + std::to_string(i) + ".png");
            EXPECT_EQ(stage.scratches[i]->position(), GarageStage::kScratchAt[i]);
            EXPECT_EQ(stage.scratches[i]->isVisible(), c.scratchesShown);
            EXPECT_EQ(stage.scratches[i]->opacity(), 255);
        }
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(stage.dust[i]->image(), "L6_ScootyDust.png");
            EXPECT_EQ(stage.dust[i]->position(), GarageStage::kDustAt[i]);
            EXPECT_EQ(stage.dust[i]->opacity(), c.damageOpacity);
        }
        for (engine::Sprite* part : parts()) {
            // Being children of the scooter, the parts have positions measured from its lower-left
            // corner, not from the layer's.
            EXPECT_EQ(part->parent(), stage.scooter);
            EXPECT_EQ(part->localZOrder(), 0);
        }
    }
}

TEST_F(GarageStageTest, EveryPartLiesOnTheScooterPicture)
{
    stageWith(ScooterState::Broken);
    const engine::Size body = stage.scooter->contentSize();
    ASSERT_EQ(body, engine::Size(384, 682));
    for (engine::Sprite* part : parts()) {
        ASSERT_TRUE(part->hasImage()) << part->image();
        // The box is in the scooter's own space, so it compares directly with 0 and the picture's
        // size of 384 by 682.
        const engine::Rect box = part->boundingBox();
        EXPECT_GE(box.origin.x, 0) << part->image();
        EXPECT_GE(box.origin.y, 0) << part->image();
        EXPECT_LE(box.origin.x + box.size.width, body.width) << part->image();
        EXPECT_LE(box.origin.y + box.size.height, body.height) << part->image();
    }
}

TEST_F(GarageStageTest, PartsConvertFromTheScooterIntoTheLayerEvenWhenSqueezed)
{
    engine::Layer* layer = stageWith(ScooterState::Whole);
    // The scooter's lower-left corner lies at (263 − 192, 354 − 341) on the layer.
    EXPECT_EQ(stage.partInLayer(stage.headLight), engine::Vec2(263, 532));
    // The corner is at (71, 13), so the tyre's (198, 87) becomes (269, 100).
    EXPECT_EQ(stage.partInLayer(stage.flatTyre), engine::Vec2(269, 100));
    // Squeezing the layer must not change the result, which is in the layer's own units: the dust
    // stays at x 189 and does not shrink to 151.2. The tolerance leaves room for float rounding.
    layer->setScaleX(0.8f);
    const engine::Vec2 dust = stage.partInLayer(stage.dust[4]);
    EXPECT_NEAR(dust.x, 189, 1e-3);
    EXPECT_NEAR(dust.y, 519, 1e-3);
}

TEST_F(GarageStageTest, HintMarkersWaitParkedAndPulse)
{
    stageWith(ScooterState::Whole);
    for (int i = 1; i <= 4; ++i) {
        engine::Sprite* marker = stage.hintMarkers[i];
        EXPECT_EQ(marker->image(), "round.png");
        EXPECT_EQ(marker->position(), GarageStage::kParked);
        EXPECT_FALSE(marker->isVisible());
        EXPECT_EQ(marker->localZOrder(), 30);
    }
    // stageWith has already run one frame, so this lands at 0.2 s, the top of the pulse; 0.2 s
    // later the marker is back at its own size. The pulse runs even while the marker is hidden.
    wait(0.2 - kFrame);
    EXPECT_NEAR(stage.hintMarkers[1]->scaleX(), 1.1f, 1e-4);
    wait(0.2);
    EXPECT_NEAR(stage.hintMarkers[1]->scaleX(), 1.0f, 1e-4);
    stage.showHintMarker(2, {10, 20});
    EXPECT_TRUE(stage.hintMarkers[2]->isVisible());
    // Parking undoes all of showing: the marker returns to its waiting place, is hidden again, and
    // with 0 passed ends at opacity 0.
    stage.parkHintMarker(2, 0);
    EXPECT_EQ(stage.hintMarkers[2]->position(), GarageStage::kParked);
    EXPECT_FALSE(stage.hintMarkers[2]->isVisible());
    EXPECT_EQ(stage.hintMarkers[2]->opacity(), 0);
}

TEST_F(GarageStageTest, ButtonBounceDipsTwiceFromItsScaleThenActs)
{
    stageWith(ScooterState::Whole);
    auto* button = game::createSprite(stage.door->parent(), "setting_Menu.png", {60, 708}, 50, 1.0f, 1.0f);
    int acted = 0;
    // The action must run once, and only when the whole bounce is over.
    GarageStage::bounce(button, [&] { ++acted; });
    // The checks fall at the turning points: 0.9 at 0.2 s, 1.0 at 0.35 s, 0.95 at 0.45 s and 1.0
    // at 0.55 s, where the action has run too.
    wait(0.2);
    EXPECT_NEAR(button->scaleX(), 0.9f, 1e-4);
    wait(0.15);
    EXPECT_NEAR(button->scaleX(), 1.0f, 1e-4);
    wait(0.1);
    EXPECT_NEAR(button->scaleX(), 0.95f, 1e-4);
    EXPECT_EQ(acted, 0);
    wait(0.1);
    EXPECT_NEAR(button->scaleX(), 1.0f, 1e-4);
    EXPECT_EQ(acted, 1);
}

TEST_F(GarageStageTest, EitherGirlWalksInSadAndThenChangesHerMood)
{
    // The template runs the same checks on both girl classes, once beside a whole scooter and once
    // beside a broken one.
    walksInAndChangesMoods<game::CharacterGirl1>(stageWith(ScooterState::Whole));
    stage = {};
    walksInAndChangesMoods<game::CharacterGirl2>(stageWith(ScooterState::Broken));
}

}  // namespace
}  // namespace testing_game
