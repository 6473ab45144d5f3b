#include "app/lib/GameInstance.h"

#include "app/lib/BridgeCallbacks.h"
#include "app/lib/Gallery.h"
#include "game/shell/GameApplication.h"
#include "game/shell/GameGlobals.h"

namespace heartstrings {

GameInstance makeApplication(engine::Context& ctx, const Options& options)
{
    GameInstance game;
    // Each launch is a fresh process as far as the game can tell.
    game::resetGlobals();
    if (!options.gallery.empty()) {
        game.application = makeGalleryApplication(ctx);
        return game;
    }
    game.application = std::make_unique<game::GameApplication>(ctx);
    game.callbacks = std::make_unique<BridgeCallbacks>(ctx);
    return game;
}

}  // namespace heartstrings
