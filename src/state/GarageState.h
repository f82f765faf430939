#pragma once
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dd {


// What the garage menu and the tuning components on "MainGame" share, one per running game
// (engine.shared<GarageState>()): the owned car on show and the two class-level fields of
// the main menu controller. Kept for the whole run, as class-level fields are.
struct GarageState {
  Ref<GameObject> car;     // the owned car on show, set by the garage display
  int costPart = 0;        // price of the wheel set being previewed
  int wheelnum_temp = 0;   // number of the wheel set being previewed
};

inline GarageState& garageState(Engine& engine) { return engine.shared<GarageState>(); }

// The four wheel meshes and the four camber nodes of every car, front left first.
inline constexpr const char* kWheelMeshNames[4] = {"wh_FL_mesh", "wh_FR_mesh", "wh_RL_mesh", "wh_RR_mesh"};
inline constexpr const char* kCamberNodeNames[4] = {"WH_FL_ang", "WH_FR_ang", "WH_RL_ang", "WH_RR_ang"};

// A named part of a car tree (the root itself when it carries the name), or null.
GameObject* carPart(GameObject& car, std::string_view name);
// A named part of the car on show in the garage, or null when none is shown.
GameObject* garagePart(Engine& engine, std::string_view name);

// Turns a freshly built car into a model on show: no physics, no driving, no sounds; its
// wheels stay where the model puts them, so tuning moves them and a turntable can turn it.
void standForShow(GameObject& car);

}  // namespace dd
