#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// A traffic route: its node objects in driving order. The route is closed: after the last
// node comes the first.
class Path : public Component {
 public:
  static constexpr int kSpawnHit = 1;  // the draw that spawns a car

  std::vector<Ref<GameObject>> waypoints;
  int TrafDenisty = 2;  // a node spawns when a draw from 0..TrafDenisty-1 is kSpawnHit
  // How the route is drawn while it is laid out; nothing reads these in play.
  glm::vec4 lineColor{1, 0.8f, 0.1f, 1};
  bool drawLines = true;
  bool drawNodes = true;

  int count() const { return static_cast<int>(waypoints.size()); }
  // The node's place in the route, or -1 when it is not on it.
  int indexOf(const GameObject* node) const;
  // The node at index, or null outside the route.
  GameObject* waypoint(int index) const;
};

}  // namespace dd
