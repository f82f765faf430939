/*
 * Drives the footstep sound from the controller's velocity: any speed above zero counts, vertical
 * movement included, and standing still stops the sound at once.
 */
#include "world/onfoot/PlSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"

namespace dd {

void PlSound::start() { controller = gameObject().get<CharacterController>(); }

void PlSound::update() {
  CharacterController* cc = controller.get();
  AudioSource* steps = PLas.get();
  if (!cc || !steps) return;
  if (glm::length(cc->velocity()) > 0) {
    // The check lets running steps play on instead of being started again each frame.
    if (!steps->isPlaying()) steps->play();
  } else {
    steps->stop();
  }
}

}  // namespace dd
