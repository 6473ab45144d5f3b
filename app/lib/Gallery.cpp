/*
 * Shows the puppet gallery through the same window and headless runs as the game. runGallery picks
 * the run and its length, and makeApplication, seeing options.gallery set, calls
 * makeGalleryApplication for the application that opens the scene.
 */
#include "app/lib/Gallery.h"

#include "app/lib/HeadlessMode.h"
#include "app/lib/WindowMode.h"
#include "engine/Director.h"
#include "game/puppets/PuppetGallery.h"
#include "game/shell/SceneHelpers.h"

namespace heartstrings {

namespace {

class GalleryApplication : public engine::Application {
public:
    explicit GalleryApplication(engine::Context& ctx) : ctx_(ctx) {}

    bool applicationDidFinishLaunching() override
    {
        engine::Director& director = ctx_.scenes();
        director.setAnimationInterval(1.0 / 60.0);
        director.setWinSize(game::designSizeFor(director.frameSize()));
        director.runWithScene(game::PuppetGallery::createScene(ctx_));
        return true;
    }
    void applicationDidEnterBackground() override { ctx_.scenes().pause(); }
    void applicationWillEnterForeground() override { ctx_.scenes().resume(); }

private:
    engine::Context& ctx_;
};

}  // namespace

std::unique_ptr<engine::Application> makeGalleryApplication(engine::Context& ctx)
{
    return std::make_unique<GalleryApplication>(ctx);
}

int runGallery(const Options& options)
{
    if (!options.headless) return runInWindow(options);
    // The copy takes the time limit: with 30 steps of 2 s each, a round would be 60 s. A script or
    // a given --seconds is left to decide the length instead.
    Options run = options;
    // Without a limit a headless gallery shows one whole round.
    if (run.seconds < 0 && run.script.empty())
        run.seconds = double(game::PuppetGallery::kStepSeconds) * game::PuppetGallery::stepCount();
    return runHeadless(run);
}

}  // namespace heartstrings
