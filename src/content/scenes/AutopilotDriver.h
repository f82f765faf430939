#pragma once
#include <memory>

#include "content/city/Autopilot.h"
#include "engine/core/Component.h"

namespace dd {

namespace city {
struct CityData;
}

// --autopilot: a driver that follows the roads takes the driven car's controls, touring
// between the fixed places of the city and planning again whenever it arrives or is stuck.
class AutopilotDriver : public Behaviour {
 public:
  static constexpr float kPedalOn = 0.25f;  // pedal share that counts as pressed
  static constexpr float kReverseS = 1.6f;  // backing out when stuck

  std::shared_ptr<const city::CityData> city;

  void fixedUpdate() override;

 private:
  void plan(const glm::vec3& from, const glm::vec3& forward);
  city::Autopilot driver_;
  int goal_ = 0;
  bool planned_ = false;
  float reverseS_ = 0;
  float lastSteer_ = 0;
};

}  // namespace dd
