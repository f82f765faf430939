#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerPresence.h"

namespace dd {

class Animation;

// A radar's photo zone: marks the car as inside (RadarZoneEntered, which the radar's approach
// reads to measure) and flashes the camera for every entry above 80 km/h, measured or not.
class MRadarZone : public Behaviour {
 public:
  static constexpr double kFlashAboveKmh = 80;

  Ref<Animation> photoAnim;  // clip "radarphoto"

  void onDisable() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  TriggerPresence car_;
};

}  // namespace dd
