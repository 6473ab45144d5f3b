/*
 * Gives the name that goes with a speaker's voice lines, and an empty string for nobody.
 */
#include "game/story/ScriptRow.h"

namespace game {

const char* speakerName(Who who)
{
    switch (who) {
    case Who::Isabella: return "Isabella";
    case Who::Olivia: return "Olivia";
    case Who::Sophia: return "Sophia";
    case Who::Jacob: return "Jacob";
    case Who::Nobody: break;
    }
    return "";
}

}  // namespace game
