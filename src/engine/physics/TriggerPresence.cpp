#include "engine/physics/TriggerPresence.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace dd {

namespace {

int64_t stepOf(const Collider& c) { return c.engine().time().fixedStepCount(); }

}  // namespace

TriggerPresence::Entry* TriggerPresence::find(const GameObject& object) {
  auto it = std::find_if(inside_.begin(), inside_.end(),
                         [&](const Entry& e) { return e.key == &object && e.object; });
  return it == inside_.end() ? nullptr : &*it;
}

bool TriggerPresence::contains(const GameObject& object) const {
  return std::any_of(inside_.begin(), inside_.end(),
                     [&](const Entry& e) { return e.key == &object && e.object; });
}

bool TriggerPresence::firstThisStep(Entry& entry, int64_t step) {
  if (entry.lastStep == step) return false;
  entry.lastStep = step;
  return true;
}

void TriggerPresence::forgetRemoved() {
  // An object removed while inside may never have sent its exits.
  std::erase_if(inside_, [](const Entry& e) { return !e.object; });
}

bool TriggerPresence::enter(Collider& other) {
  forgetRemoved();
  GameObject& object = other.gameObject();
  int64_t step = stepOf(other);
  if (Entry* e = find(object)) {
    // A second collider of an object already inside: no new enter; the first collider's stay
    // of this step still reports the step.
    if (std::find(e->colliders.begin(), e->colliders.end(), &other) == e->colliders.end())
      e->colliders.push_back(&other);
    return false;
  }
  inside_.push_back({Ref<GameObject>(object), &object, {&other}, step});
  return true;
}

bool TriggerPresence::stay(Collider& other) {
  GameObject& object = other.gameObject();
  Entry* e = find(object);
  if (!e) {
    // A stay without an enter (the trigger came into being around the object, or its enter
    // was cleared by a disable): the object is inside from now on.
    inside_.push_back({Ref<GameObject>(object), &object, {&other}, stepOf(other)});
    return true;
  }
  if (std::find(e->colliders.begin(), e->colliders.end(), &other) == e->colliders.end())
    e->colliders.push_back(&other);
  return firstThisStep(*e, stepOf(other));
}

bool TriggerPresence::exit(Collider& other) {
  Entry* e = find(other.gameObject());
  if (!e) return false;
  std::erase(e->colliders, &other);
  if (!e->colliders.empty()) return false;
  const GameObject* key = e->key;
  std::erase_if(inside_, [key](const Entry& x) { return x.key == key; });
  return true;
}

}  // namespace dd
