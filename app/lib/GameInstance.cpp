#include "app/lib/GameInstance.h"

#include "app/lib/BridgeCallbacks.h"
#include "game/shell/GameApplication.h"

namespace heartstrings {

GameInstance makeApplication(engine::Context& ctx, const Options&)
{
    GameInstance game;
    game.application = std::make_unique<game::GameApplication>(ctx);
    game.callbacks = std::make_unique<BridgeCallbacks>(ctx);
    return game;
}

}  // namespace heartstrings
