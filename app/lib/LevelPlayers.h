#pragma once
// The built-in player's knowledge of the levels that are not dialogue scenes: one function a
// scene, called after every frame while that scene runs (and no gesture is under way), that
// looks at the screen and acts through the player's taps and drags. A dialogue level needs
// none: the player knows the story skeleton itself.
#include <string>

#include "engine/Node.h"

namespace heartstrings {

class Autoplay;

using LevelPlayer = void (*)(Autoplay& player, engine::Node& screen);

// The player of the scene with this class name, or none.
LevelPlayer levelPlayerFor(const std::string& sceneName);

}  // namespace heartstrings
