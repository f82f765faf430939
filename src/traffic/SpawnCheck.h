#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace dd {

class Engine;

// Whether a car already stands where a node or a parking spot would place one: the spawn
// volume can jump onto a spot (at the start, on a respawn) that a car still covers.
// Without a physics world nothing is ever in the way.
bool carStandsAt(Engine& engine, const glm::vec3& position, const glm::quat& rotation);

}  // namespace dd
