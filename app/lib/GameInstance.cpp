#include "app/lib/GameInstance.h"

#include "app/lib/BridgeCallbacks.h"
#include "app/lib/Gallery.h"
#include "engine/Director.h"
#include "game/shell/GameApplication.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Navigation.h"

namespace heartstrings {

namespace {

// The game launched as always, then taken straight into one level, as its card would: for
// trying a level out without playing the ones before it.
class StartInLevel : public engine::Application {
public:
    StartInLevel(engine::Context& ctx, int level) : ctx_(ctx), game_(ctx), level_(level) {}
    engine::ContextAttributes contextAttributes() override { return game_.contextAttributes(); }
    bool applicationDidFinishLaunching() override
    {
        const bool launched = game_.applicationDidFinishLaunching();
        if (auto scene = game::createLevelScene(ctx_, level_)) {
            game::whichLevel = level_;
            ctx_.scenes().replaceScene(scene);
        }
        return launched;
    }
    void applicationDidEnterBackground() override { game_.applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { game_.applicationWillEnterForeground(); }

private:
    engine::Context& ctx_;
    game::GameApplication game_;
    int level_;
};

}  // namespace

GameInstance makeApplication(engine::Context& ctx, const Options& options)
{
    GameInstance game;
    // Each launch is a fresh process as far as the game can tell.
    game::resetGlobals();
    if (!options.gallery.empty()) {
        game.application = makeGalleryApplication(ctx);
        return game;
    }
    if (options.level > 0) game.application = std::make_unique<StartInLevel>(ctx, options.level);
    else game.application = std::make_unique<game::GameApplication>(ctx);
    game.callbacks = std::make_unique<BridgeCallbacks>(ctx);
    return game;
}

}  // namespace heartstrings
