/*
 * Checks that calls on the game's static bridge come out as the right host calls, stored keys, log
 * lines and scene scale. The fixture's host records each call instead of performing it, so a test
 * calls the bridge and then reads what the host, the store and the log hold. The rewarded video's
 * state lives in two stored keys, which the show call clears and the callbacks set. The capture
 * tests at the end use a real offscreen renderer and a temporary directory, because they read the
 * written picture back from disk.
 */
#include "game/shell/BridgeClass.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "game/GameFixture.h"

namespace testing_game {
namespace {

using game::BridgeClass;

class BridgeClassTest : public GameFixture {
protected:
    // The bridge scales the running scene, so one is put on and stepped a frame before each test.
    void SetUp() override
    {
        makeRuntime();
        auto scene = engine::Scene::create(ctx(), "Test");
        scene->addChild(engine::Layer::create(ctx()));
        runScene(scene);
        frames(1);
    }
};

// A second request before a show is dropped, and a show makes room for the next one. Shows
// themselves are not limited: both reach the host, though only one request went before them. The
// count therefore goes 1, 1, then 2 after the shows.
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
    // The signatures are JNI descriptors: no argument and no result for the first call, one Java
    // string and no result for the second.
    EXPECT_EQ(host_->calls()[0].signature, "()V");
    EXPECT_EQ(host_->calls()[1].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(host_->calls()[1].args, std::vector<std::string>{"saveImage.png"});
}

TEST_F(BridgeClassTest, MissingHostMethodsAreSkippedSilently)
{
    // A method the host does not have leaves neither a recorded call nor a problem in the log. The
    // stored key must be there all the same, since the bridge writes it itself.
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
    // Both keys start true, so the false read inside the host call can only come from a write made
    // before that call. Written after it, the clearing could wipe out a result the host had
    // already reported.
    store().setBool("isVideoClosed", true);
    store().setBool("isVideoCompleted", true);
    // These start true as well, so the test also fails if the host is never called.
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
    // A false result is logged but leaves the keys as the show call set them, and only a true one
    // changes them.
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
    // The clock runs 60 frames a second, so 15 frames are halfway through the squeeze and 30 its
    // end. Only the height changes, the width staying at 1.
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

TEST_F(BridgeClassTest, ScaleRatiosOutsideTheShareOfTheScreenAreIgnored)
{
    // Besides plain zero and negatives the list has NaN, which fails every ordered comparison,
    // both infinities, denormals that are positive but nearly zero, 1.0001 just over the upper
    // limit, and 0.05, which is an ordinary number but still too small a share.
    const float ratios[] = {0.0f, -0.5f, std::nanf(""), INFINITY, -INFINITY, 1.0001f, 100.0f, 1e30f, 3.4e38f, 1e-40f, 1e-45f, 0.05f};
    for (float bad : ratios) {
        BridgeClass::callScaleMyView(ctx(), bad);
        // 40 frames outlast the half-second squeeze, so one started by mistake would show in the
        // scale.
        frames(40);
        EXPECT_FLOAT_EQ(director().runningScene()->scaleY(), 1.0f) << bad;
        EXPECT_FALSE(store().get("AdScaleRatio").has_value()) << bad;
    }
    // Each refused ratio logs exactly one problem. The upper limit itself is allowed, as the 1.0
    // that follows is stored.
    EXPECT_EQ(log_->problems.size(), std::size(ratios));
    BridgeClass::callScaleMyView(ctx(), 1.0f);
    EXPECT_FLOAT_EQ(store().getFloat("AdScaleRatio"), 1.0f);
}

// With no running scene there is nothing to squeeze, but the ratio must still be kept and the call
// must not reach for a scene.
TEST(BridgeClassWithoutScene, ScaleMyViewOnlyStoresTheKeys)
{
    engine::RuntimeOptions options;
    engine::Runtime runtime(options, {});
    BridgeClass::callScaleMyView(runtime.context(), 0.8f);
    EXPECT_TRUE(runtime.store().getBool("isAdLoaded"));
    EXPECT_FLOAT_EQ(runtime.store().getFloat("AdScaleRatio"), 0.8f);
}


// The share capture at full height while the host squeezes the view: the top of the
// canvas, which the squeeze pulls down, is in the picture.
class BridgeClassCaptureTest : public GameFixture {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir_ = std::filesystem::temp_directory_path() / ("bridge-capture-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        writableDir_ = dir_.string();
        // The directory and the renderer factory are set before makeRuntime, so they are in place
        // when the runtime is built.
        makeRenderer_ = [this] { return engine::sdl::makeOffscreenRenderer(assetDir(), 1024, 768, *log_); };
        makeRuntime();
    }
    // remove_all takes a directory that is already gone as nothing to do, so the test that deletes
    // it early can end here too.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

TEST_F(BridgeClassCaptureTest, APictureNotWrittenWholeIsNotShared)
{
    runScene(engine::Scene::create(ctx(), "Test"));
    frames(1);
    std::filesystem::remove_all(dir_);  // the writable directory is gone
    BridgeClass::openShareDialog(ctx());
    EXPECT_EQ(host_->count("openShare"), 0);
    // The failed write gives one problem, which names the full path, and the host is never asked
    // to share.
    ASSERT_EQ(log_->problems.size(), 1u);
    EXPECT_NE(log_->problems[0].find((dir_ / "imageNameToSave.png").string()), std::string::npos) << log_->problems[0];
}

TEST_F(BridgeClassCaptureTest, ShareCaptureIsFullHeightWhileSqueezed)
{
    auto scene = engine::Scene::create(ctx(), "Test");
    auto band = engine::LayerColor::create(ctx(), engine::Color4B{255, 0, 0, 255}, engine::Size(1024, 40));
    // The y axis points up, so a band 40 high at 728 reaches exactly to the canvas top at 768.
    band->setPosition({0, 728});  // the top 40 rows of the canvas
    scene->addChild(band);
    runScene(scene);
    frames(1);
    BridgeClass::callScaleMyView(ctx(), 0.5f);
    frames(40);
    ASSERT_FLOAT_EQ(scene->scaleY(), 0.5f);

    BridgeClass::openShareDialog(ctx());
    // The capture is taken unsqueezed, yet the scene must be back at the host's ratio once the
    // call returns.
    EXPECT_FLOAT_EQ(scene->scaleY(), 0.5f);
    EXPECT_EQ(host_->count("openShare"), 1);
    const std::string path = (dir_ / "imageNameToSave.png").string();
    EXPECT_TRUE(log_->has(path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, which the pixel check
    // below relies on. The conversion makes a new surface, so the loaded one can be freed at once.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 1024);
    EXPECT_EQ(picture->h, 768);
    auto red = [&](int x, int y) {
        // Rows are stepped by pitch, since a surface row may be padded beyond its 4 bytes a pixel.
        const auto* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
        return p[0] > 200 && p[1] < 50 && p[2] < 50;
    };
    EXPECT_TRUE(red(512, 5));     // top rows: the band, unsqueezed
    // Squeezed to half towards the bottom, the band would span 364 to 384 from below, which is
    // rows 384 to 404 of the picture, and row 400 lies inside that.
    EXPECT_FALSE(red(512, 400));  // the middle, where a squeezed band would be
    SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace testing_game
