#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// Keeps only the street props near the driven car (or the walker) in play: a prop is a
// simulated body, and hundreds of them across the city would cost more each physics step
// than the rest of the world. Far props are too small to see; they come back, as they were
// left, when the car comes near again.
class PropsNearCar : public Behaviour {
 public:
  static constexpr float kNearM = 160;        // props closer than this are in play
  static constexpr float kCheckEveryS = 0.25f;

  std::vector<Ref<GameObject>> props;

  void start() override;
  void update() override;

 private:
  void check();
  float sinceCheckS_ = 0;
};

}  // namespace dd
