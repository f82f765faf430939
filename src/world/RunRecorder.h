#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// What happened in this run, for the "run" section of the state dump and the play
// command's summary: distance driven, top speed shown, the score drifting paid, time in the
// world. Lives on the persistent "MainGame" object, so it spans scene loads.
class RunRecorder : public Behaviour {
 public:
  static constexpr float kTeleportM = 50;  // a jump this long in one frame is a respawn

  double distanceM = 0;
  float topSpeedKmh = 0;
  double driftScore = 0;
  double worldSeconds = 0;

  void update() override;
  nlohmann::json toJson() const;

 private:
  Ref<GameObject> lastCar_;
  glm::vec3 lastPosition_{0};
};

}  // namespace dd
