#pragma once
#include <nlohmann/json_fwd.hpp>

namespace dd {

class Engine;
struct MainGameState;
struct GameState;

// The sections "MainGame" (shared state) and "Game" (world state) of --dump-state.
// References read as the target object's name, or null.
nlohmann::ordered_json mainGameToJson(const MainGameState& state);
nlohmann::ordered_json gameStateToJson(const GameState& state);
void addStateDumps(Engine& engine);

}  // namespace dd
