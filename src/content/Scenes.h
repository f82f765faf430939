#pragma once
#include <string>

namespace dd {

class Engine;

// Registers the game's five scenes (build indices 0..4) and the named test scenes.
void registerScenes(Engine& engine);
// The names of the test scenes, for messages.
std::string namedSceneList(Engine& engine);

}  // namespace dd
