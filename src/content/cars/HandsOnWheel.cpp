/*
 * Copies the wheel's local pose onto the hands each late update; without a wheel they keep their
 * last pose.
 */
#include "content/cars/HandsOnWheel.h"

#include "engine/core/GameObject.h"

namespace dd {

void HandsOnWheel::lateUpdate() {
  const GameObject* w = wheel.get();
  if (!w) return;
  transform().setLocalPosition(w->transform().localPosition());
  transform().setLocalRotation(w->transform().localRotation());
}

}  // namespace dd
