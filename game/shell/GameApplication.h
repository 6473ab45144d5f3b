#pragma once
// The application object: the four moments the engine calls (context attributes, launch,
// background, foreground). Both the window backend and the headless runner start the game
// through it, as a mobile activity's glue would.
#include "engine/Application.h"

namespace engine {
class Context;
}

namespace game {

class GameApplication : public engine::Application {
public:
    explicit GameApplication(engine::Context& ctx) : ctx_(ctx) {}

    engine::ContextAttributes contextAttributes() override;
    // Fixes the canvas, rewrites the stored keys, starts the music and runs the splash.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    engine::Context& ctx_;
};

}  // namespace game
