#pragma once
// The game's only link to the host activity: advertisements, web pages, sharing, the
// gallery. Every call looks up a static method of AppActivityClassName by name and JNI
// signature; a method the host lacks is skipped silently.
namespace engine {
class Context;
}

namespace game {

class BridgeClass {
public:
    BridgeClass() = delete;

    static void openURL(engine::Context& ctx);
    static void openPrivacyPolicy(engine::Context& ctx);
    // Reaches the host once between two shows, however often it is called.
    static void RequestFullScreenAd(engine::Context& ctx);
    // Always reaches the host and re-arms the next request.
    static void ShowFullScreenAd(engine::Context& ctx);
    // Stores "isVideoClosed" and "isVideoCompleted" false (each flushed), then calls the host.
    static void ShowRewardedVideo(engine::Context& ctx);
    // Captures the running scene, unsqueezed, into "imageNameToSave.png", then calls "openShare".
    static void openShareDialog(engine::Context& ctx);
    // Hands a picture in the writable directory, by its bare name, to the gallery.
    static void saveToGallary(engine::Context& ctx, const char* fileName);

    static bool checkRewardedVideoClosed(engine::Context& ctx);
    static bool checkRewardedVideoCompleted(engine::Context& ctx);

    // The host's three callbacks (the native methods of the host class).
    static void callScaleMyView(engine::Context& ctx, float ratio);
    static void callSetRewardedVideoClosed(engine::Context& ctx, bool closed);
    static void callSetRewardedVideoCompleted(engine::Context& ctx, bool completed);

    static void scaleMyView(engine::Context& ctx);
    static void setRewardedVideoClosed(engine::Context& ctx);
    static void setRewardedVideoCompleted(engine::Context& ctx);
};

}  // namespace game
