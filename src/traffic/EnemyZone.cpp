/*
 * Calls wake on whatever enters with both the "enemyCar" tag and an EnemyCar component; everything
 * else is ignored.
 */
#include "traffic/EnemyZone.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "traffic/EnemyCar.h"

namespace dd {

void EnemyZone::onTriggerEnter(Collider& other) {
  if (other.gameObject().tag() != "enemyCar") return;
  if (EnemyCar* car = other.gameObject().get<EnemyCar>()) car->wake();
}

}  // namespace dd
