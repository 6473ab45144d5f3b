#include "game/shell/BridgeClass.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Store.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/SceneHelpers.h"

namespace game {

namespace {
// Below a tenth of the screen nothing of a scene could be played.
constexpr float kSmallestScaleRatio = 0.1f;

// The signature is in JNI notation and must match the arguments: "()V" takes none and returns
// nothing, "(Ljava/lang/String;)V" takes one string.
void callHost(engine::Context& ctx, const char* method, const char* signature,
              const std::vector<std::string>& args = {})
{
    ctx.platformHost().callStaticVoid(AppActivityClassName, method, signature, args);
}

void storeFlushed(engine::Context& ctx, const char* key, engine::Store::Value value)
{
    // Flushing after each set writes the value out at once instead of leaving it pending.
    ctx.storage().set(key, value);
    ctx.storage().flush();
}
}  // namespace

void BridgeClass::openURL(engine::Context& ctx) { callHost(ctx, "openURL", "()V"); }

void BridgeClass::openPrivacyPolicy(engine::Context& ctx) { callHost(ctx, "openPrivacyPolicy", "()V"); }

void BridgeClass::RequestFullScreenAd(engine::Context& ctx)
{
    // One request at a time: further calls do nothing until ShowFullScreenAd clears the flag.
    if (isAdRequest) return;
    isAdRequest = true;
    callHost(ctx, "requestNewInterstitial", "()V");
}

void BridgeClass::ShowFullScreenAd(engine::Context& ctx)
{
    isAdRequest = false;
    callHost(ctx, "ShowFullScreenAd", "()V");
}

void BridgeClass::ShowRewardedVideo(engine::Context& ctx)
{
    // Both flags are cleared before the host is called. Otherwise an earlier video's result could
    // pass for this one, or a quick answer could be overwritten.
    storeFlushed(ctx, "isVideoClosed", false);
    storeFlushed(ctx, "isVideoCompleted", false);
    callHost(ctx, "ShowRewardedVideo", "()V");
}

void BridgeClass::openShareDialog(engine::Context& ctx)
{
    const engine::Size size = designSize(ctx);
    auto target = engine::RenderTexture::create(ctx, int(size.width), int(size.height));
    target->setPosition(designCenter(ctx));
    if (engine::Scene* scene = ctx.scenes().runningScene()) {
        // The capture shows the scene at full height even while the host squeezes it.
        const float scaleY = scene->scaleY();
        scene->setScaleY(1.0f);
        target->begin();
        target->visitNode(*scene);
        target->end();
        scene->setScaleY(scaleY);
    }
    const std::string path = ctx.files.writable("imageNameToSave.png");
    // A picture not written whole is not shared (the writer has said why). A run that draws
    // no pixels at all still asks the host, as the game does.
    if (!target->saveToFile(path) && ctx.pixels()) return;
    ctx.logger().debug(path);
    callHost(ctx, "openShare", "()V");
}

void BridgeClass::saveToGallary(engine::Context& ctx, const char* fileName)
{
    // A null name is sent as an empty string, because a std::string must not be constructed from a
    // null pointer.
    callHost(ctx, "saveToGallary", "(Ljava/lang/String;)V", {fileName ? fileName : ""});
}

bool BridgeClass::checkRewardedVideoClosed(engine::Context& ctx)
{
    return ctx.storage().getBool("isVideoClosed", false);
}

bool BridgeClass::checkRewardedVideoCompleted(engine::Context& ctx)
{
    return ctx.storage().getBool("isVideoCompleted", false);
}

void BridgeClass::callScaleMyView(engine::Context& ctx, float ratio)
{
    // The ratio is the share of the screen height left to the game above a banner; anything
    // else (NaN, infinities, above 1, or so small the scene vanishes) would leave the screen
    // unusable.
    if (!(ratio >= kSmallestScaleRatio && ratio <= 1.0f)) {
        char line[96];
        std::snprintf(line, sizeof line, "callScaleMyView: ignoring ratio %g", double(ratio));
        ctx.logger().warning(line);
        return;
    }
    storeFlushed(ctx, "isAdLoaded", true);
    // Must precede scaleMyView, which takes the ratio from the store and not from a parameter.
    storeFlushed(ctx, "AdScaleRatio", ratio);
    scaleMyView(ctx);
}

void BridgeClass::callSetRewardedVideoClosed(engine::Context& ctx, bool closed)
{
    ctx.logger().debug("RESULT == " + std::to_string(int(closed)));
    // Only true is recorded; false is logged and leaves the stored flag as it was.
    if (closed) setRewardedVideoClosed(ctx);
}

void BridgeClass::callSetRewardedVideoCompleted(engine::Context& ctx, bool completed)
{
    ctx.logger().debug("RESULT == " + std::to_string(int(completed)));
    if (completed) setRewardedVideoCompleted(ctx);
}

void BridgeClass::scaleMyView(engine::Context& ctx)
{
    engine::Scene* scene = ctx.scenes().runningScene();
    if (!scene) return;
    // With no ratio stored yet, 1 gives the scene its full height.
    const float ratio = ctx.storage().getFloat("AdScaleRatio", 1.0f);
    // The target is absolute, so repeated calls do not add up: 0.9 applied twice is still 0.9.
    // Only the height changes.
    scene->runAction(engine::act::scaleTo(0.5, 1.0f, ratio));
}

void BridgeClass::setRewardedVideoClosed(engine::Context& ctx) { storeFlushed(ctx, "isVideoClosed", true); }

void BridgeClass::setRewardedVideoCompleted(engine::Context& ctx) { storeFlushed(ctx, "isVideoCompleted", true); }

}  // namespace game
