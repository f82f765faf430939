#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class AudioSource;

// Wind noise: the source's volume follows the car's speed, full at `carSpeed` 500 and above
// (the audio system keeps volumes within 0..1).
class cityenv_audio : public Behaviour {
 public:
  static constexpr float kFullWindCarSpeed = 500;

  Ref<AudioSource> asWind;

  void update() override;
};

}  // namespace dd
