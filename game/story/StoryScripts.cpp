/*
 * Lists the spoken scripts in a static array, so the returned span stays valid for its callers.
 */
#include "game/story/StoryScripts.h"

namespace game {

std::span<const LevelScript> spokenScripts()
{
    static const LevelScript scripts[] = {firstDayScript(),   classViewScript(),    giftViewScript(),
                                          goTogetherScript(), inRestaurantScript(), outReataurantScript()};
    return scripts;
}

}  // namespace game
