/*
 * Walks the player by the knob's offset and by held keys, each as its own move() on the character
 * controller, so that they add up. Without an active controller nothing moves and grounded() keeps
 * its last value.
 */
#include "world/onfoot/AxisFPSMove.h"

#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "vehicle/GameKeys.h"

namespace dd {

void AxisFPSMove::touched() {
  if (GameObject* p = PlayerObj.get()) CamTouchPos = p->transform().position();
}

void AxisFPSMove::update() {
  CharacterController* cc = PlayerCC.get();
  if (!cc || !cc->isActiveAndEnabled()) return;
  Engine& e = engine();
  float dt = e.time().deltaTime();
  groundedPlayer_ = cc->isGrounded();
  const Transform& t = cc->transform();
  glm::vec2 knob = knobLocal();
  // An offset of 35 units asks for 35 / 3.5 = 10 m/s. The pull below comes to 150 / 60 = 2.5 m/s
  // at 60 frames per second.
  float forward = knob.y / kKnobUnitsPerSpeed;
  // The pull is scaled by dt twice, as the walking feel was tuned with it.
  cc->move((t.forward() * forward + glm::vec3(0, -kFall * dt, 0)) * dt);
  cc->move(t.right() * (knob.x / kKnobUnitsPerSpeed) * dt);
  const Input& in = e.input();
  // Opposite keys cancel, and two at right angles ask for about 8.5 m/s, as the sum is not
  // normalised.
  if (keys::held(in, keys::kForward)) cc->move(t.forward() * kKeySpeed * dt);
  if (keys::held(in, keys::kBack)) cc->move(t.forward() * -kKeySpeed * dt);
  if (keys::held(in, keys::kLeft)) cc->move(t.right() * -kKeySpeed * dt);
  if (keys::held(in, keys::kRight)) cc->move(t.right() * kKeySpeed * dt);
}

}  // namespace dd
