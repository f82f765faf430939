#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class AudioClip;
class AudioSource;

// Picks one of three tracks at random when created and plays it on `MusicMain`.
class RandomMusic : public Behaviour {
 public:
  std::shared_ptr<const AudioClip> Music1, Music2, Music3;
  Ref<AudioSource> MusicMain;
  int MusicRand = 0;  // the track chosen, 0..2

  void awake() override;
};

}  // namespace dd
