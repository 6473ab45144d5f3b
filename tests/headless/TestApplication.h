/*
 * Gives the runner something to launch whose behaviour can be read back from the trace. Launching
 * changes the store, starts music, builds the scene with its listeners and only then hands it to
 * the director. From then on touches, keys, lifecycle calls and host callbacks end as debug lines
 * in the context's logger. The fields for ending the game are read during launch, so they must be
 * set before it, and the touch lines need the button that launch creates.
 */
#pragma once
// A small application for the runner's tests: one scene with a button, listeners that log
// every touch and key with its frame, lifecycle lines, and host callbacks that log.
#include <cstdio>
#include <string>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/HostCallbacks.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Store.h"

namespace headless_test {

class TestApplication : public engine::Application, public engine::HostCallbacks {
public:
    explicit TestApplication(engine::Context& ctx) : ctx_(ctx) {}

    // Ends the game this long after launch (negative: never), with endStatus.
    double endAfter = -1;
    // The status handed to the director when endAfter runs out.
    int endStatus = 3;
    // Set by launch: the node tests tap, 100 × 50 at (200, 300), anchor at its centre.
    engine::Node* button = nullptr;

    bool applicationDidFinishLaunching() override
    {
        engine::Director& director = ctx_.scenes();
        engine::Store& store = ctx_.storage();
        // Reads the old count and writes one more, so a launch on a store that already holds a
        // count shows up as a higher number.
        store.setInt("launches", store.getInt("launches") + 1);
        store.flush();
        ctx_.sound().playMusic("theme.mp3", true);

        auto scene = engine::Scene::create(ctx_, "TestScene");
        auto node = engine::Node::create(ctx_);
        node->setContentSize({100, 50});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(200, 300);
        node->setTag(7);
        scene->addChild(node);
        // A plain pointer that owns nothing: the node lives in the scene, so this is valid only as
        // long as the scene keeps it.
        button = node.get();
        addListeners(*scene);
        // Zero counts as a time to end, unlike a negative value. The lambda copies the status now,
        // so changing endStatus after launch has no effect.
        if (endAfter >= 0) {
            engine::Director* d = &director;
            const int status = endStatus;
            scene->scheduleOnce([d, status] { d->end(status); }, float(endAfter), "end");
        }
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { ctx_.logger().debug("background"); }
    void applicationWillEnterForeground() override { ctx_.logger().debug("foreground"); }

    void callScaleMyView(float ratio) override { log("callScaleMyView %g", ratio); }
    void callSetRewardedVideoClosed(bool closed) override { log("callSetRewardedVideoClosed %d", int(closed)); }
    void callSetRewardedVideoCompleted(bool completed) override { log("callSetRewardedVideoCompleted %d", int(completed)); }

private:
    // The arguments pass through a template, so the caller must see that they match the format, as
    // in the casts to int and unsigned long long.
    template <class... A>
    void log(const char* format, A... args)
    {
        // Longer text is cut to 159 characters, leaving room for the final zero.
        char line[160];
        std::snprintf(line, sizeof line, format, args...);
        ctx_.logger().debug(line);
    }

    // The bounding box is in the parent's coordinates, so the touch is converted to them first.
    // With the button centred at (200, 300) the box spans 150 to 250 by 275 to 325: (240, 310)
    // hits and (260, 300) does not. Each line also draws a random number, which advances the
    // context's generator, so an extra touch changes the numbers that follow.
    void touchLine(const char* phase, const engine::Touch& t)
    {
        const bool hit = button->boundingBox().containsPoint(button->parent()->convertToNodeSpace(t.location));
        log("%s %.2f %.2f view %.2f %.2f frame %llu%s rnd %u", phase, t.location.x, t.location.y, t.locationInView.x,
            t.locationInView.y, (unsigned long long)ctx_.scenes().frame(), hit ? " hit" : "", ctx_.rng().next());
    }

    void addListeners(engine::Scene& scene)
    {
        auto touches = engine::TouchListener::create();
        touches->onTouchBegan = [this](const engine::Touch& t) {
            touchLine("began", t);
            // Accepts the touch wherever it lands; whether it hit the button is only reported.
            return true;
        };
        touches->onTouchMoved = [this](const engine::Touch& t) { touchLine("moved", t); };
        touches->onTouchEnded = [this](const engine::Touch& t) { touchLine("ended", t); };
        touches->onTouchCancelled = [this](const engine::Touch& t) { touchLine("cancelled", t); };
        // The handlers hold this, so the application must still exist whenever they are called.
        ctx_.scenes().events().addListener(touches, &scene);

        auto keys = engine::KeyboardListener::create();
        auto keyName = [](engine::KeyCode k) { return k == engine::KeyCode::Back ? "back" : "other"; };
        keys->onKeyPressed = [this, keyName](engine::KeyCode k) {
            log("key pressed %s frame %llu", keyName(k), (unsigned long long)ctx_.scenes().frame());
        };
        keys->onKeyReleased = [this, keyName](engine::KeyCode k) {
            log("key released %s frame %llu", keyName(k), (unsigned long long)ctx_.scenes().frame());
        };
        ctx_.scenes().events().addListener(keys, &scene);
    }

    engine::Context& ctx_;
};

}  // namespace headless_test
