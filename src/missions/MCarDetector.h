#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class AudioSource;

// On the car's "CarDetector": beeps when the car drives into a mission start zone.
class MCarDetector : public Behaviour {
 public:
  static constexpr const char* kZoneTag = "missionstart";
  Ref<AudioSource> snd_detect;
  void onTriggerEnter(Collider& other) override;
};

}  // namespace dd
