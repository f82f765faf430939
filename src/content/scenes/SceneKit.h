#pragma once
// Pieces several scenes share: the sun and sky, a ground plate, the owned car on show.
#include <glm/glm.hpp>

namespace dd {

class Engine;
class GameObject;

void addSun(Engine& engine, float viewDistanceM);
// A flat plate of asphalt with a collider, centred on the point.
GameObject& addGroundPlate(Engine& engine, glm::vec3 centre, float halfSizeM);
// The owned car (or the starter when none is owned) dressed as owned, standing still.
GameObject* showOwnedCar(Engine& engine, glm::vec3 position, float yawDeg);

}  // namespace dd
