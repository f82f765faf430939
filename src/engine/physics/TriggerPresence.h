#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace dd {

class Collider;
class GameObject;

// Trigger callbacks come per pair of colliders: a car whose "collider" object carries two
// boxes enters twice, stays twice a step and may leave twice, one box after the other. A
// component that counts time or hands out something by what is inside keeps one of these and
// asks it, so that it hears one enter when the first collider of an object comes in, one stay
// per physics step while any of its colliders is inside, and one exit when the last one goes.
//
// The trigger's object going inactive stops its callbacks without exits: clear() belongs in
// the component's onDisable.
class TriggerPresence {
 public:
  // Each returns true when the object-level event it names happens with this call.
  bool enter(Collider& other);
  bool stay(Collider& other);
  bool exit(Collider& other);
  void clear() { inside_.clear(); }

  bool contains(const GameObject& object) const;
  bool empty() const { return inside_.empty(); }

 private:
  struct Entry {
    Ref<GameObject> object;
    const GameObject* key = nullptr;
    std::vector<const Collider*> colliders;
    int64_t lastStep = -1;  // the physics step whose enter or stay was last reported
  };
  Entry* find(const GameObject& object);
  // Once per step per object: true the first time in a step.
  static bool firstThisStep(Entry& entry, int64_t step);
  void forgetRemoved();

  std::vector<Entry> inside_;
};

}  // namespace dd
