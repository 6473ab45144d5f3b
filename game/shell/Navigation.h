#pragma once
// The screens' scene factories in one place, so a screen can lead to another without
// knowing its class.
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace game {

engine::Ref<engine::Scene> createSplashScene(engine::Context& ctx);
engine::Ref<engine::Scene> createMainScene(engine::Context& ctx);
engine::Ref<engine::Scene> createLevelScreenScene(engine::Context& ctx);
// The scene of level 1 to 10 in story order; nothing for any other number or a level not built.
engine::Ref<engine::Scene> createLevelScene(engine::Context& ctx, int level);
// True when createLevelScene gives a scene for the level (asked without building it).
bool levelBuilt(int level);
// The class name of a level's scene ("FirstDay", ...), or "" outside 1 to 10.
const char* levelClassName(int level);

}  // namespace game
