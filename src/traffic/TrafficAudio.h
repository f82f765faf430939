#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class AudioSource;
class TrafficCar;

// The sound sources of a traffic car; they play as the content sets them up (3D loops that
// fade out within a few dozen metres). The horn is the driver's (TrafficCar).
class TrafficAudio : public Component {
 public:
  Ref<AudioSource> engine;
  Ref<AudioSource> noise;
  Ref<AudioSource> horn;
  Ref<TrafficCar> carParent;
};

}  // namespace dd
