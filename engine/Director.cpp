#include "engine/Director.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Context.h"
#include "engine/DrawList.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Takes a scene off the stage for good: its nodes stop running and drop their actions,
// timers and listeners, with what those captured.
void retire(Scene& scene)
{
    if (scene.isRunning()) scene.onExit();
    scene.cleanup();
}
}  // namespace

Director::Director(Context& context) : context_(context) {}

Director::~Director()
{
    // Break the cycles that callbacks capturing their own nodes would otherwise keep.
    if (outgoing_) outgoing_->cleanup();
    if (running_) running_->cleanup();
    if (pending_) pending_->cleanup();
    // Release the trees now, while the event dispatcher their nodes unregister from exists.
    outgoing_ = nullptr;
    running_ = nullptr;
    pending_ = nullptr;
}

void Director::runWithScene(Ref<Scene> scene)
{
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    startScene(std::move(scene));
}

void Director::replaceScene(Ref<Scene> scene) { replaceScene(std::move(scene), 0); }

void Director::replaceScene(Ref<Scene> scene, float fadeSeconds)
{
    if (!scene || ended_) return;
    if (pending_ && pending_ != scene) pending_->cleanup();
    if (scene == running_) {
        // Restarting a running scene in place would stop everything it runs, mid-frame.
        context_.logger().warning("replaceScene: " + describe(*scene) + " is already running; nothing changes");
        pending_ = nullptr;
        hasPending_ = false;
        return;
    }
    pending_ = std::move(scene);
    pendingFade_ = fadeSeconds;
    hasPending_ = true;
}

void Director::startScene(Ref<Scene> scene)
{
    running_ = std::move(scene);
    events_.resetTouch();
    running_->onEnter();
    if (onSceneStart) onSceneStart(*running_);
}

void Director::finishOutgoing()
{
    if (!outgoing_) return;
    Ref<Scene> old = std::move(outgoing_);
    outgoing_ = nullptr;
    retire(*old);
}

void Director::applyPendingScene()
{
    if (!hasPending_) return;
    hasPending_ = false;
    Ref<Scene> next = std::move(pending_);
    pending_ = nullptr;
    finishOutgoing();  // a fade interrupted by a new change ends at once
    Ref<Scene> old = running_;
    if (pendingFade_ > 0 && old) {
        outgoing_ = old;
        fadeDuration_ = pendingFade_;
        fadeElapsed_ = 0;
        startScene(std::move(next));
        return;
    }
    if (old) retire(*old);
    startScene(std::move(next));
}

float Director::transitionDarkness() const
{
    if (!outgoing_ || fadeDuration_ <= 0) return 0;
    const double half = fadeDuration_ / 2;
    const double t = fadeElapsed_;
    return float(t < half ? t / half : std::max(0.0, (fadeDuration_ - t) / half));
}

void Director::end(int status)
{
    if (ended_) return;
    ended_ = true;
    exitStatus_ = status;
    finishOutgoing();
    if (running_) retire(*running_);
}

void Director::stepFrame(double dt)
{
    if (ended_) return;
    ++frame_;
    clock_ += dt;
    events_.deliverQueued(running_.get(), !outgoing_ && !paused_);

    if (!paused_) {
        // The nodes with work, taken once: callbacks may change the tree meanwhile, and what
        // they start now waits for the next frame anyway.
        Node::Work& work = frameWork_;
        work.clear();
        if (outgoing_) outgoing_->collect(work);
        if (running_) running_->collect(work);
        for (auto& n : work.actions)
            if (n->running_) n->stepActions(dt, frame_);
        for (auto& n : work.updates)
            if (n->running_) n->stepUpdate(dt, frame_);
        for (auto& n : work.timers)
            if (n->running_) n->stepTimers(dt, frame_);
        work.clear();
        if (outgoing_) {
            fadeElapsed_ += dt;
            if (fadeElapsed_ + kTimeEpsilon >= fadeDuration_) finishOutgoing();
        }
    }
    if (!ended_) applyPendingScene();
    if (onFrameEnd) onFrameEnd();
}

void Director::buildDrawList(DrawList& list)
{
    list.clear();
    Scene* shown = running_.get();
    if (outgoing_ && fadeElapsed_ < fadeDuration_ / 2) shown = outgoing_.get();
    if (shown) shown->visit(list, AffineTransform::identity(), 255);
    list.sortByGlobalZ();
    const float dark = transitionDarkness();
    if (dark > 0) {
        const Color4B c{0, 0, 0, std::uint8_t(std::clamp(dark, 0.0f, 1.0f) * 255)};
        const float w = winSize_.width, h = winSize_.height;
        const Vertex v[4] = {{0, 0, 0, 0, c}, {w, 0, 1, 0, c}, {0, h, 0, 1, c}, {w, h, 1, 1, c}};
        list.addQuad({}, BlendFunc::alpha(), 1e9f, v);
    }
}

}  // namespace engine
