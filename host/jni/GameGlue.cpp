// The native side of the mobile activity: the entry points its glue calls to start the game,
// feed it frames, touches, keys and lifecycle events, and the three callbacks of the host
// activity class. The game is single-threaded: a callback made on any other thread is
// kept by the callback queue and runs at the start of the next frame on the game's thread.
#include <jni.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/BridgeCallbacks.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlBackend.h"
#include "game/shell/BridgeClass.h"
#include "game/shell/GameApplication.h"
#include "game/shell/GameGlobals.h"
#include "host/CallbackQueue.h"
#include "host/jni/JniHost.h"

namespace {

// Debug lines are kept so the harness can check what the game logged.
class RecordingLog : public engine::Log {
public:
    void write(engine::LogLevel level, const std::string& text) override
    {
        lines.push_back(text);
        if (level != engine::LogLevel::Debug) std::fprintf(stderr, "%s\n", text.c_str());
    }
    std::vector<std::string> lines;
};

struct Game {
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<game::GameApplication> app;
    std::unique_ptr<heartstrings::BridgeCallbacks> callbacks;
    RecordingLog* log = nullptr;
};

JavaVM* javaVm = nullptr;
std::unique_ptr<Game> running;

// Outlives every game, and is never destroyed: a host thread may call at any moment, even
// while the process exits.
host::CallbackQueue& hostCalls()
{
    static auto* queue = new host::CallbackQueue;
    return *queue;
}

void shutdown()
{
    hostCalls().close();
    running.reset();
}

std::string toString(JNIEnv* env, jstring text)
{
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string s = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return s;
}

engine::Context& ctx() { return running->runtime->context(); }

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*)
{
    javaVm = vm;
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_org_heartstrings_app_GameGlue_nativeInit(JNIEnv* env, jclass, jstring assets, jstring data,
                                                                    jint width, jint height, jlong seed)
{
    shutdown();
    game::resetGlobals();
    auto game = std::make_unique<Game>();
    engine::RuntimeOptions options;
    options.assetRoot = toString(env, assets);
    options.writableDir = toString(env, data);
    options.seed = std::uint64_t(seed);
    options.frameSize = {float(width), float(height)};
    engine::Runtime::Backends backends;
    auto log = std::make_unique<RecordingLog>();
    game->log = log.get();
    backends.text = engine::sdl::makeTtfMeasurer(options.assetRoot, *log);
    backends.log = std::move(log);
    backends.host = std::make_unique<host::JniHost>(javaVm);
    const std::string assetRoot = options.assetRoot;
    backends.makeRenderer = [assetRoot, width, height, logger = game->log]() {
        return engine::sdl::makeOffscreenRenderer(assetRoot, width, height, *logger);
    };
    game->runtime = std::make_unique<engine::Runtime>(options, std::move(backends));
    game->app = std::make_unique<game::GameApplication>(game->runtime->context());
    game->callbacks = std::make_unique<heartstrings::BridgeCallbacks>(game->runtime->context());
    running = std::move(game);
    running->runtime->launch(*running->app);
    hostCalls().open(*running->callbacks);
}

JNIEXPORT void JNICALL Java_org_heartstrings_app_GameGlue_nativeFrames(JNIEnv*, jclass, jint frames)
{
    if (!running) return;
    for (jint i = 0; i < frames; ++i) {
        hostCalls().deliver();
        running->runtime->frame(1.0 / 60.0);
    }
}

JNIEXPORT void JNICALL Java_org_heartstrings_app_GameGlue_nativeTouch(JNIEnv*, jclass, jint phase, jfloat x, jfloat y)
{
    if (!running) return;
    // The glue's phase codes: 0 down, 1 move, 2 up, anything else cancels.
    const auto p = phase == 0 ? engine::TouchPhase::Began : phase == 1 ? engine::TouchPhase::Moved
                   : phase == 2 ? engine::TouchPhase::Ended : engine::TouchPhase::Cancelled;
    ctx().scenes().events().queueTouch(p, {x, y});
}

JNIEXPORT void JNICALL Java_org_heartstrings_app_GameGlue_nativeBackKey(JNIEnv*, jclass)
{
    if (!running) return;
    ctx().scenes().events().queueKey(engine::KeyCode::Back, true);
    ctx().scenes().events().queueKey(engine::KeyCode::Back, false);
}

JNIEXPORT void JNICALL Java_org_heartstrings_app_GameGlue_nativePause(JNIEnv*, jclass)
{
    if (running) running->app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_org_heartstrings_app_GameGlue_nativeResume(JNIEnv*, jclass)
{
    if (running) running->app->applicationWillEnterForeground();
}

JNIEXPORT void JNICALL Java_org_heartstrings_app_GameGlue_nativeShutdown(JNIEnv*, jclass) { shutdown(); }

// Inspection for the harness: the store, the running scene, the debug log.
JNIEXPORT jstring JNICALL Java_org_heartstrings_app_GameGlue_nativeStoreValue(JNIEnv* env, jclass, jstring key)
{
    if (!running) return nullptr;
    auto value = ctx().storage().get(toString(env, key));
    return value ? env->NewStringUTF(engine::Store::format(*value).c_str()) : nullptr;
}

JNIEXPORT jstring JNICALL Java_org_heartstrings_app_GameGlue_nativeSceneName(JNIEnv* env, jclass)
{
    if (!running || !ctx().scenes().runningScene()) return nullptr;
    return env->NewStringUTF(ctx().scenes().runningScene()->name().c_str());
}

JNIEXPORT jfloat JNICALL Java_org_heartstrings_app_GameGlue_nativeSceneScaleY(JNIEnv*, jclass)
{
    if (!running || !ctx().scenes().runningScene()) return -1;
    return ctx().scenes().runningScene()->scaleY();
}

JNIEXPORT jboolean JNICALL Java_org_heartstrings_app_GameGlue_nativeLogged(JNIEnv* env, jclass, jstring line)
{
    if (!running) return JNI_FALSE;
    const std::string wanted = toString(env, line);
    for (const auto& l : running->log->lines)
        if (l == wanted) return JNI_TRUE;
    return JNI_FALSE;
}

// Runs one bridge operation by name, as a screen would.
JNIEXPORT void JNICALL Java_org_heartstrings_app_GameGlue_nativeBridge(JNIEnv* env, jclass, jstring operation)
{
    if (!running) return;
    const std::string op = toString(env, operation);
    engine::Context& c = ctx();
    if (op == "RequestFullScreenAd") game::BridgeClass::RequestFullScreenAd(c);
    else if (op == "ShowFullScreenAd") game::BridgeClass::ShowFullScreenAd(c);
    else if (op == "ShowRewardedVideo") game::BridgeClass::ShowRewardedVideo(c);
    else if (op == "openURL") game::BridgeClass::openURL(c);
    else if (op == "openPrivacyPolicy") game::BridgeClass::openPrivacyPolicy(c);
    else if (op == "openShareDialog") game::BridgeClass::openShareDialog(c);
    else if (op == "saveToGallary") game::BridgeClass::saveToGallary(c, "saveImage.png");
}

// Calls a host method directly through the host interface; false when the host lacks it.
JNIEXPORT jboolean JNICALL Java_org_heartstrings_app_GameGlue_nativeCallHost(JNIEnv* env, jclass, jstring method,
                                                                            jstring signature)
{
    if (!running) return JNI_FALSE;
    const bool found = ctx().platformHost().callStaticVoid(game::AppActivityClassName, toString(env, method),
                                                           toString(env, signature), {});
    return found ? JNI_TRUE : JNI_FALSE;
}

// The host activity's native methods.
JNIEXPORT void JNICALL Java_org_heartstrings_app_AppActivity_callScaleMyView(JNIEnv*, jobject, jfloat ratio)
{
    hostCalls().callScaleMyView(ratio);
}

JNIEXPORT void JNICALL Java_org_heartstrings_app_AppActivity_callSetRewardedVideoClosed(JNIEnv*, jobject, jboolean closed)
{
    hostCalls().callSetRewardedVideoClosed(closed == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_org_heartstrings_app_AppActivity_callSetRewardedVideoCompleted(JNIEnv*, jobject,
                                                                                          jboolean completed)
{
    hostCalls().callSetRewardedVideoCompleted(completed == JNI_TRUE);
}

}  // extern "C"
