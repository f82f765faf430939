/*
 * Hands the component's enabled state on to its lamps, skipping refs that read empty.
 */
#include "content/city/PhaseLamps.h"

#include "engine/core/GameObject.h"

namespace dd::city {

void PhaseLamps::show(bool shown) {
  for (const Ref<GameObject>& lamp : lamps)
    if (GameObject* o = lamp.get()) o->setActive(shown);
}

}  // namespace dd::city
