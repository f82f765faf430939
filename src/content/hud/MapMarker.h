#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// Puts its UI element where the car stands on a north-up map picture, turned with the car's
// heading: at the parked car's marker while the player walks, at the driven car otherwise.
class MapMarker : public Behaviour {
 public:
  Ref<GameObject> tracked;     // the full-map car marker the world controller moves
  glm::vec2 worldMin{0};       // x, z of the picture's lower left (south-west) corner
  glm::vec2 worldSize{1};
  glm::vec2 mapSizeRef{1000};  // the picture's size in its parent's units
  bool followsPosition = true; // false: it only turns (the minimap's car, always in the middle)

  void lateUpdate() override;
};

}  // namespace dd
