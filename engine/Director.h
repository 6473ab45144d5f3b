#pragma once
// Owns time and the running scene. A frame is: deliver input, step actions, per-frame
// updates, fire timers, then apply a pending scene change. Nothing else advances time.
#include <cstdint>
#include <functional>

#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace engine {

class Context;
class DrawList;

class Director {
public:
    explicit Director(Context& context);
    ~Director();

    // The canvas (design size) every scene lays itself out on; with exact fit it is the
    // size scenes read back as the window size.
    void setWinSize(Size size) { winSize_ = size; }
    Size winSize() const { return winSize_; }
    // The real window in pixels, as the backend reports it.
    void setFrameSize(Size size) { frameSize_ = size; }
    Size frameSize() const { return frameSize_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }

    void runWithScene(Ref<Scene> scene);
    // Takes effect at the end of the current frame.
    void replaceScene(Ref<Scene> scene);
    // Fades the old scene to black over half the time, then the new one in. The new scene
    // starts running when the fade starts; no input reaches either scene meanwhile.
    void replaceScene(Ref<Scene> scene, float fadeSeconds);

    // The scene being shown; during a fade, the incoming one.
    Scene* runningScene() const { return running_.get(); }
    bool isInTransition() const { return outgoing_.get() != nullptr; }
    // 0 to 1 darkness of the fade at this moment (0 when no fade runs).
    float transitionDarkness() const;

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // Ends the game: the running scene stops, the backend's loop returns the status.
    void end(int status = 0);
    bool hasEnded() const { return ended_; }
    int exitStatus() const { return exitStatus_; }

    void stepFrame(double dt);
    double clock() const { return clock_; }
    std::uint64_t frame() const { return frame_; }

    EventDispatcher& events() { return events_; }

    // Everything visible this frame (scene or fade), in canvas units.
    void buildDrawList(DrawList& list);

    // Called when a scene starts running (for the trace).
    std::function<void(Scene&)> onSceneStart;
    // Called after every frame's logic, before drawing.
    std::function<void()> onFrameEnd;

private:
    void startScene(Ref<Scene> scene);
    void finishOutgoing();
    void applyPendingScene();

    Context& context_;
    Size winSize_{1024, 768};
    Size frameSize_{1024, 768};
    double interval_ = 1.0 / 60.0;
    Ref<Scene> running_;
    Ref<Scene> outgoing_;
    Ref<Scene> pending_;
    float pendingFade_ = 0;
    bool hasPending_ = false;
    double fadeDuration_ = 0;
    double fadeElapsed_ = 0;
    bool paused_ = false;
    bool ended_ = false;
    int exitStatus_ = 0;
    double clock_ = 0;
    std::uint64_t frame_ = 0;
    Node::Work frameWork_;  // kept between frames to save reallocating it
    EventDispatcher events_;
};

}  // namespace engine
