#pragma once
#include <array>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace dd {

// The car's sounds, synthesized once per process: engine layers that loop seamlessly, the
// turbo, the shift and blow-off, exhaust shots, tyre skid and four crashes.
struct CarSoundClips {
  std::shared_ptr<const AudioClip> idle, load1, load2, overrun, turbo;
  std::shared_ptr<const AudioClip> blowOff, shift, exhaustShots, skid;
  std::array<std::shared_ptr<const AudioClip>, 4> crash;  // mid a, mid b, max a, max b
};
const CarSoundClips& carSoundClips();

}  // namespace dd
