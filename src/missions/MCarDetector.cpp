/*
 * Restarts the detection sound from its beginning whenever a collider tagged as a mission start
 * zone enters.
 */
#include "missions/MCarDetector.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace dd {

void MCarDetector::onTriggerEnter(Collider& other) {
  if (other.gameObject().tag() != kZoneTag) return;
  if (AudioSource* s = snd_detect.get()) {
    s->stop();
    s->play();
  }
}

}  // namespace dd
