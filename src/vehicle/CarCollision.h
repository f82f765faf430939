#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class AudioSource;

// Crash sounds, the condition lost per crash and the one-second collided flag that cancels
// near-miss bonuses. Knocked-over props cost nothing.
class CarCollision : public Behaviour {
 public:
  static constexpr int kConditionPerCrash = 10;
  static constexpr float kCollidedSeconds = 1;

  float CollisionOff = 0;  // seconds since the last crash
  glm::vec3 CollisionSide{0};
  float CollisionForce = 0;
  Ref<AudioSource> coll_low_a, coll_low_b;
  Ref<AudioSource> coll_mid_a, coll_mid_b, coll_max_a, coll_max_b;

  void onCollisionEnter(const Collision& collision) override;
  void update() override;
};

}  // namespace dd
