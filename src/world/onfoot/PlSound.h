#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class AudioSource;
class CharacterController;

// Footsteps: the loop runs while the walking player moves.
class PlSound : public Behaviour {
 public:
  Ref<CharacterController> controller;
  Ref<AudioSource> PLas;

  void start() override;
  void update() override;
};

}  // namespace dd
