/*
 * Switches listed props on or off by their distance to the walker or the driven car, once at the
 * start and then at a fixed interval.
 */
#include "content/scenes/PropsNearCar.h"

#include "engine/core/Engine.h"
#include "state/MainGameState.h"

namespace dd {

void PropsNearCar::start() { check(); }

void PropsNearCar::update() {
  sinceCheckS_ += engine().time().deltaTime();
  if (sinceCheckS_ < kCheckEveryS) return;
  sinceCheckS_ = 0;
  check();
}

void PropsNearCar::check() {
  Engine& e = engine();
  GameObject* centre = mainGame(e).CameraPlayer ? e.find("PlayerController") : e.find("MainCar");
  if (!centre) return;
  glm::vec3 c = centre->transform().position();
  const float nearSq = kNearM * kNearM;
  for (const Ref<GameObject>& ref : props) {
    GameObject* p = ref.get();
    if (!p) continue;
    glm::vec3 d = p->transform().position() - c;
    // Height is ignored and squares are compared: 100 m along x and 120 m along z give 24400,
    // under 25600, so the prop is in.
    bool in = d.x * d.x + d.z * d.z < nearSq;
    if (p->activeSelf() != in) p->setActive(in);
  }
}

}  // namespace dd
