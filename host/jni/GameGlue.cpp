// The native side of the mobile activity: the entry points its glue calls to start the game,
// feed it frames, touches, keys and lifecycle events, and the three callbacks of the host
// activity class. The game is single-threaded: a callback made on any other thread is
// kept by the callback queue and runs at the start of the next frame on the game's thread.
//
// The threading contract: the thread that calls nativeInit is the game's thread (a mobile
// activity's GL thread). Every other entry point but nativeShutdown and the host callbacks
// must come from it; a call from another thread is refused with an error line. nativeShutdown
// may come from any thread at any moment (an activity's onDestroy runs on its UI thread):
// it waits for the entry point under way to end, and from then on the game takes no calls;
// from another thread the game itself is released on the game's thread, at its next call
// there or at the next nativeInit, so that nothing the game's thread made (its GL context's
// textures) is destroyed elsewhere.
#include <jni.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
// Shut down from another thread; released on the game's thread.
std::unique_ptr<Game> retired;
// Held by every entry point while it uses the game; the game's thread takes it again when a
// host method it calls calls back at once.
std::recursive_mutex gameLock;
std::atomic<std::thread::id> gameThread;

bool onGameThread() { return std::this_thread::get_id() == gameThread.load(); }

// Under gameLock: the game, when the call may use it. A call from another thread than the
// game's is refused with an error line; on the game's thread a game shut down from
// elsewhere is released first.
Game* gameFor(const char* entry)
{
    if (!onGameThread()) {
        if (running) running->log->write(engine::LogLevel::Error, std::string(entry) + " called on another thread than nativeInit's; ignored");
        return nullptr;
    }
    retired.reset();
    return running.get();
}

// Outlives every game, and is never destroyed: a host thread may call at any moment, even
// while the process exits.
host::CallbackQueue& hostCalls()
{
    static auto* queue = new host::CallbackQueue;
    return *queue;
}

// Under gameLock.
void shutdown()
{
    hostCalls().close();
    if (onGameThread()) {
        retired.reset();
        running.reset();
    } else if (running) {
        retired = std::move(running);
    }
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

// A host callback: from the game's thread it reaches the game at once, so the game must stay
// while it runs; from another it is only kept by the queue, which has a lock of its own.
template <class Call>
void hostCall(Call call)
{
    if (!onGameThread()) return call();
    std::lock_guard<std::recursive_mutex> hold(gameLock);
    call();
}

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
    std::lock_guard<std::recursive_mutex> hold(gameLock);
    gameThread = std::this_thread::get_id();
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
    std::lock_guard<std::recursive_mutex> hold(gameLock);
    if (!gameFor("nativeFrames")) return;
    for (jint i = 0; i < frames; ++i) {
        hostCalls().deliver();
        running->runtime->frame(1.0 / 60.0);
    }
}

JNIEXPORT void JNICALL Java_org_heartstrings_app_GameGlue_nativeTouch(JNIEnv*, jclass, jint phase, jfloat x, jfloat y)
{
    std::lock_guard<std::recursive_mutex> hold(gameLock);
    if (!gameFor("nativeTouch")) return;
    // The glue's phase codes: 0 down, 1 move, 2 up, anything else cancels.
    const auto p = phase == 0 ? engine::TouchPhase::Began : phase == 1 ? engine::TouchPhase::Moved
                   : phase == 2 ? engine::TouchPhase::Ended : engine::TouchPhase::Cancelled;
    ctx().scenes().events().queueTouch(p, {x, y});
}

JNIEXPORT void JNICALL Java_org_heartstrings_app_GameGlue_nativeBackKey(JNIEnv*, jclass)
{
    std::lock_guard<std::recursive_mutex> hold(gameLock);
    if (!gameFor("nativeBackKey")) return;
    ctx().scenes().events().queueKey(engine::KeyCode::Back, true);
    ctx().scenes().events().queueKey(engine::KeyCode::Back, false);
}

JNIEXPORT void JNICALL Java_org_heartstrings_app_GameGlue_nativePause(JNIEnv*, jclass)
{
    std::lock_guard<std::recursive_mutex> hold(gameLock);
    if (gameFor("nativePause")) running->app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_org_heartstrings_app_GameGlue_nativeResume(JNIEnv*, jclass)
{
    std::lock_guard<std::recursive_mutex> hold(gameLock);
    if (gameFor("nativeResume")) running->app->applicationWillEnterForeground();
}

JNIEXPORT void JNICALL Java_org_heartstrings_app_GameGlue_nativeShutdown(JNIEnv*, jclass)
{
    std::lock_guard<std::recursive_mutex> hold(gameLock);
    shutdown();
}

// Inspection for the harness: the store, the running scene, the debug log.
JNIEXPORT jstring JNICALL Java_org_heartstrings_app_GameGlue_nativeStoreValue(JNIEnv* env, jclass, jstring key)
{
    std::lock_guard<std::recursive_mutex> hold(gameLock);
    if (!gameFor("nativeStoreValue")) return nullptr;
    auto value = ctx().storage().get(toString(env, key));
    return value ? env->NewStringUTF(engine::Store::format(*value).c_str()) : nullptr;
}

JNIEXPORT jstring JNICALL Java_org_heartstrings_app_GameGlue_nativeSceneName(JNIEnv* env, jclass)
{
    std::lock_guard<std::recursive_mutex> hold(gameLock);
    if (!gameFor("nativeSceneName") || !ctx().scenes().runningScene()) return nullptr;
    return env->NewStringUTF(ctx().scenes().runningScene()->name().c_str());
}

JNIEXPORT jfloat JNICALL Java_org_heartstrings_app_GameGlue_nativeSceneScaleY(JNIEnv*, jclass)
{
    std::lock_guard<std::recursive_mutex> hold(gameLock);
    if (!gameFor("nativeSceneScaleY") || !ctx().scenes().runningScene()) return -1;
    return ctx().scenes().runningScene()->scaleY();
}

JNIEXPORT jboolean JNICALL Java_org_heartstrings_app_GameGlue_nativeLogged(JNIEnv* env, jclass, jstring line)
{
    std::lock_guard<std::recursive_mutex> hold(gameLock);
    if (!gameFor("nativeLogged")) return JNI_FALSE;
    const std::string wanted = toString(env, line);
    for (const auto& l : running->log->lines)
        if (l == wanted) return JNI_TRUE;
    return JNI_FALSE;
}

// Runs one bridge operation by name, as a screen would.
JNIEXPORT void JNICALL Java_org_heartstrings_app_GameGlue_nativeBridge(JNIEnv* env, jclass, jstring operation)
{
    std::lock_guard<std::recursive_mutex> hold(gameLock);
    if (!gameFor("nativeBridge")) return;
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
    std::lock_guard<std::recursive_mutex> hold(gameLock);
    if (!gameFor("nativeCallHost")) return JNI_FALSE;
    const bool found = ctx().platformHost().callStaticVoid(game::AppActivityClassName, toString(env, method),
                                                           toString(env, signature), {});
    return found ? JNI_TRUE : JNI_FALSE;
}

// The host activity's native methods.
JNIEXPORT void JNICALL Java_org_heartstrings_app_AppActivity_callScaleMyView(JNIEnv*, jobject, jfloat ratio)
{
    hostCall([&] { hostCalls().callScaleMyView(ratio); });
}

JNIEXPORT void JNICALL Java_org_heartstrings_app_AppActivity_callSetRewardedVideoClosed(JNIEnv*, jobject, jboolean closed)
{
    hostCall([&] { hostCalls().callSetRewardedVideoClosed(closed == JNI_TRUE); });
}

JNIEXPORT void JNICALL Java_org_heartstrings_app_AppActivity_callSetRewardedVideoCompleted(JNIEnv*, jobject,
                                                                                          jboolean completed)
{
    hostCall([&] { hostCalls().callSetRewardedVideoCompleted(completed == JNI_TRUE); });
}

}  // extern "C"
