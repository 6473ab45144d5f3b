/*
 * Adds the context taken at construction to each host call, since the game's bridge functions need
 * it and the host's signatures carry none.
 */
#include "app/lib/BridgeCallbacks.h"

#include "game/shell/BridgeClass.h"

namespace heartstrings {

void BridgeCallbacks::callScaleMyView(float ratio) { game::BridgeClass::callScaleMyView(ctx_, ratio); }

void BridgeCallbacks::callSetRewardedVideoClosed(bool closed) { game::BridgeClass::callSetRewardedVideoClosed(ctx_, closed); }

void BridgeCallbacks::callSetRewardedVideoCompleted(bool completed)
{
    game::BridgeClass::callSetRewardedVideoCompleted(ctx_, completed);
}

}  // namespace heartstrings
