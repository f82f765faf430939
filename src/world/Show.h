#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dd {

// Shows or hides an object the content may have left unset.
inline void show(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.get()) o->setActive(on);
}

}  // namespace dd
