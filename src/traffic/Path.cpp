/*
 * Converts between a route's node objects and their indices.
 */
#include "traffic/Path.h"

#include "engine/core/GameObject.h"

namespace dd {

int Path::indexOf(const GameObject* node) const {
  // The null test keeps a null argument from matching an empty entry; a node listed twice gives
  // its first index.
  for (size_t i = 0; i < waypoints.size(); ++i)
    if (node && waypoints[i].get() == node) return static_cast<int>(i);
  return -1;
}

GameObject* Path::waypoint(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return waypoints[static_cast<size_t>(index)].get();
}

}  // namespace dd
