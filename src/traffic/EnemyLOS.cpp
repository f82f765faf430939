/*
 * Writes one side's wall flag on the linked car at each entry, so something else entering clears
 * what a wall set.
 */
#include "traffic/EnemyLOS.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "traffic/EnemyCar.h"

namespace dd {

void EnemyLOS::onTriggerEnter(Collider& other) {
  EnemyCar* car = enemyCar.get();
  if (!car) return;
  const bool wall = other.gameObject().tag() == "mapCollision";
  (LOSSide ? car->enemyLosLeft : car->enemyLosRight) = wall;
}

}  // namespace dd
