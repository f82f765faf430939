/*
 * Plays closeDoor as a one-shot, or does nothing without a source.
 */
#include "world/onfoot/DoorSound.h"

#include "engine/audio/AudioSource.h"

namespace dd {

void DoorSound::play() const {
  if (AudioSource* s = asGUI.get()) s->playOneShot(closeDoor, 1);
}

}  // namespace dd
