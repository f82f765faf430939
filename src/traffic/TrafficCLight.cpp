/*
 * Swaps two light groups on a timer. Both counters run every frame, but crossSwitch decides which
 * one may end the phase, and each swap zeroes the counter that times the new phase.
 */
#include "traffic/TrafficCLight.h"

#include "engine/core/Engine.h"

namespace dd {

namespace {
void show(const Ref<GameObject>& group, bool on) {
  if (GameObject* g = group.get()) g->setActive(on);
}
}  // namespace

void TrafficCLight::update() {
  const float dt = engine().time().deltaTime();
  crossCount_A += dt;
  crossCount_B += dt;
  if (crossCount_A > kPhaseS && !crossSwitch) {
    crossSwitch = true;
    show(CLigh_A, true);
    show(CLigh_B, false);
    crossCount_B = 0;
  } else if (crossCount_B > kPhaseS && crossSwitch) {
    crossSwitch = false;
    show(CLigh_A, false);
    show(CLigh_B, true);
    crossCount_A = 0;
  }
}

}  // namespace dd
