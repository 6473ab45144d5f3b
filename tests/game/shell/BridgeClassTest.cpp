#include "game/shell/BridgeClass.h"

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "game/GameFixture.h"

namespace testing_game {
namespace {

using game::BridgeClass;

class BridgeClassTest : public GameFixture {
protected:
    void SetUp() override
    {
        makeRuntime();
        auto scene = engine::Scene::create(ctx(), "Test");
        scene->addChild(engine::Layer::create(ctx()));
        runScene(scene);
        frames(1);
    }
};

TEST_F(BridgeClassTest, RequestsReachTheHostOnceBetweenShows)
{
    BridgeClass::RequestFullScreenAd(ctx());
    BridgeClass::RequestFullScreenAd(ctx());
    EXPECT_EQ(host_->count("requestNewInterstitial"), 1);
    BridgeClass::ShowFullScreenAd(ctx());
    BridgeClass::ShowFullScreenAd(ctx());
    EXPECT_EQ(host_->count("ShowFullScreenAd"), 2);
    BridgeClass::RequestFullScreenAd(ctx());
    EXPECT_EQ(host_->count("requestNewInterstitial"), 2);
}

TEST_F(BridgeClassTest, CallsUseTheActivityClassAndTheirSignatures)
{
    BridgeClass::openURL(ctx());
    BridgeClass::saveToGallary(ctx(), "saveImage.png");
    ASSERT_EQ(host_->calls().size(), 2u);
    EXPECT_EQ(host_->calls()[0].className, game::AppActivityClassName);
    EXPECT_EQ(host_->calls()[0].signature, "()V");
    EXPECT_EQ(host_->calls()[1].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(host_->calls()[1].args, std::vector<std::string>{"saveImage.png"});
}

TEST_F(BridgeClassTest, MissingHostMethodsAreSkippedSilently)
{
    host_->setMissing({"openPrivacyPolicy", "ShowRewardedVideo"});
    BridgeClass::openPrivacyPolicy(ctx());
    BridgeClass::ShowRewardedVideo(ctx());
    EXPECT_TRUE(host_->calls().empty());
    EXPECT_TRUE(log_->problems.empty());
    // The bridge's own part still happens.
    EXPECT_FALSE(BridgeClass::checkRewardedVideoClosed(ctx()));
    EXPECT_TRUE(store().get("isVideoClosed").has_value());
}

TEST_F(BridgeClassTest, RewardedVideoStoresBothKeysFalseBeforeTheCall)
{
    store().setBool("isVideoClosed", true);
    store().setBool("isVideoCompleted", true);
    bool closedAtCall = true, completedAtCall = true;
    host_->onCall = [&](const host::RecordingHost::Call&) {
        closedAtCall = store().getBool("isVideoClosed");
        completedAtCall = store().getBool("isVideoCompleted");
    };
    BridgeClass::ShowRewardedVideo(ctx());
    EXPECT_FALSE(closedAtCall);
    EXPECT_FALSE(completedAtCall);
}

TEST_F(BridgeClassTest, RewardedCallbacksLogAndStoreOnlyOnTrue)
{
    BridgeClass::ShowRewardedVideo(ctx());
    BridgeClass::callSetRewardedVideoCompleted(ctx(), false);
    BridgeClass::callSetRewardedVideoClosed(ctx(), false);
    EXPECT_TRUE(log_->has("RESULT == 0"));
    EXPECT_FALSE(BridgeClass::checkRewardedVideoCompleted(ctx()));
    EXPECT_FALSE(BridgeClass::checkRewardedVideoClosed(ctx()));
    BridgeClass::callSetRewardedVideoCompleted(ctx(), true);
    BridgeClass::callSetRewardedVideoClosed(ctx(), true);
    EXPECT_TRUE(log_->has("RESULT == 1"));
    EXPECT_TRUE(BridgeClass::checkRewardedVideoCompleted(ctx()));
    EXPECT_TRUE(BridgeClass::checkRewardedVideoClosed(ctx()));
}

TEST_F(BridgeClassTest, ScaleMyViewSqueezesOnlyTheRunningSceneOverHalfASecond)
{
    engine::Scene* scene = director().runningScene();
    BridgeClass::callScaleMyView(ctx(), 0.9f);
    EXPECT_TRUE(store().getBool("isAdLoaded"));
    EXPECT_FLOAT_EQ(store().getFloat("AdScaleRatio"), 0.9f);
    frames(15);
    EXPECT_GT(scene->scaleY(), 0.9f);
    EXPECT_LT(scene->scaleY(), 1.0f);
    frames(15);
    EXPECT_FLOAT_EQ(scene->scaleY(), 0.9f);
    EXPECT_FLOAT_EQ(scene->scaleX(), 1.0f);
    // A scene made afterwards starts unsqueezed.
    auto next = engine::Scene::create(ctx(), "Next");
    director().replaceScene(next);
    frames(1);
    EXPECT_FLOAT_EQ(director().runningScene()->scaleY(), 1.0f);
}

TEST_F(BridgeClassTest, ScaleRatiosThatAreNotFinitePositiveNumbersAreIgnored)
{
    for (float bad : {0.0f, -0.5f, std::nanf(""), INFINITY}) {
        BridgeClass::callScaleMyView(ctx(), bad);
        frames(40);
        EXPECT_FLOAT_EQ(director().runningScene()->scaleY(), 1.0f) << bad;
        EXPECT_FALSE(store().get("AdScaleRatio").has_value()) << bad;
    }
    EXPECT_EQ(log_->problems.size(), 4u);
}

TEST(BridgeClassWithoutScene, ScaleMyViewOnlyStoresTheKeys)
{
    engine::RuntimeOptions options;
    engine::Runtime runtime(options, {});
    BridgeClass::callScaleMyView(runtime.context(), 0.8f);
    EXPECT_TRUE(runtime.store().getBool("isAdLoaded"));
    EXPECT_FLOAT_EQ(runtime.store().getFloat("AdScaleRatio"), 0.8f);
}

}  // namespace
}  // namespace testing_game
