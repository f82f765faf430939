/*
 * Reacts only to objects named "collider", playing the sound at once and leaving the removal to a
 * delayed routine on the prop.
 */
#include "world/Props.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace dd {

void Props::onCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || collision.gameObject->name() != "collider") return;
  destroyed = true;
  if (auto* sound = gameObject().get<AudioSource>()) sound->play();
  GameObject* self = &gameObject();
  engine().routines().after(*self, kRemoveAfterS, [self] { self->engine().destroy(*self); });
}

}  // namespace dd
