/*
 * Keeps only the latest contact, since each new collision overwrites the one before.
 */
#include "content/scenes/ContactProbe.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace dd {

void ContactProbe::onCollisionEnter(const Collision& collision) {
  // A collision without a game object leaves both strings empty.
  lastName = collision.gameObject ? collision.gameObject->name() : "";
  lastTag = collision.gameObject ? collision.gameObject->tag() : "";
  lastImpactMs = glm::length(collision.relativeVelocity);
  lastContactTime = engine().time().time();
}

}  // namespace dd
