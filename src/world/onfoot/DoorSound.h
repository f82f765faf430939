#pragma once
#include <memory>

#include "engine/core/Ref.h"

namespace dd {

class AudioClip;
class AudioSource;

// The car door heard when the player gets out or back in.
struct DoorSound {
  Ref<AudioSource> asGUI;
  std::shared_ptr<const AudioClip> closeDoor;
  void play() const;
};

}  // namespace dd
