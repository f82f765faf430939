#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"

namespace dd {

class carshopGUI;
class colorsGUI;
class wheelsGUI;

// Builds car `number` (1..155) at a pose: the drivable object tree with every named part the
// game looks up ("MainCar", "CarColor", "CarSuspBody", "WH_*_ang", "wh_*_mesh", "collider",
// "ScoreZone", "PlayerPos", "driver", "Sounds"), its physics, controls, sounds and effects.
// Returns the root, "MainCar".
GameObject& buildCar(Engine& engine, int number, const glm::vec3& position = {},
                     const glm::quat& rotation = {1, 0, 0, 0});
// The look of car `number` without its mechanics, for a car that never drives (a mission car
// parked at its spot): shell, glass, trim, lamps and wheels as one mesh of several materials,
// standing on the ground under `parent`. It carries none of the named parts, no collider and
// no sounds. Returns the renderer's object, "StaticCarModel".
GameObject& buildStaticCarModel(Engine& engine, int number, GameObject& parent);
// The template of car `number`, for the catalogue list.
Template carTemplate(int number);
// Fills the catalogue components on "MainGame": the template of every car number, the
// 50 paints and the 250 wheels.
void fillCarCatalogue(carshopGUI& shop, colorsGUI& colors, wheelsGUI& wheels);

}  // namespace dd
