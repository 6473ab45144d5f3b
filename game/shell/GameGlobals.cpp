/*
 * Defines the shared game state; a reset restores everything except the activity class name, which
 * stays as set.
 */
#include "game/shell/GameGlobals.h"

namespace game {

int Music = 1;
int whichLevel = 1;
bool isIphone5 = false;
bool isAdRequest = false;
const char* AppActivityClassName = "org/heartstrings/app/AppActivity";

void resetGlobals()
{
    Music = 1;
    whichLevel = 1;
    isIphone5 = false;
    isAdRequest = false;
}

}  // namespace game
