/*
 * Keeps a list of steps, each tied weakly to an owner object, and calls them once per run. The
 * helpers after and when wrap their condition in a step for start. A finished or ownerless step is
 * emptied during the loop and erased after it.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace dd {

void Scheduler::start(GameObject& owner, Step step) {
  // A step may start another routine; appending to routines_ during run's loop could reallocate it
  // under the iteration.
  Routine r{owner.shared_from_this(), std::move(step)};
  (running_ ? incoming_ : routines_).push_back(std::move(r));
}

void Scheduler::after(GameObject& owner, float seconds, std::function<void()> then) {
  auto waited = std::make_shared<float>(0.0f);
  start(owner, [waited, seconds, then = std::move(then)](float dt) {
    *waited += dt;
    // With frames of 0.25 s, a wait of 0.5 s is still pending at 0.5 and fires at 0.75.
    if (*waited <= seconds) return false;
    then();
    return true;
  });
}

void Scheduler::when(GameObject& owner, std::function<bool()> ready,
                     std::function<void()> then) {
  start(owner, [ready = std::move(ready), then = std::move(then)](float) {
    if (!ready()) return false;
    then();
    return true;
  });
}

void Scheduler::run(float scaledDelta) {
  running_ = true;
  for (Routine& r : routines_) {
    auto owner = r.owner.lock();
    if (!owner || owner->destroyed()) {
      r.step = nullptr;
      continue;
    }
    if (r.step && r.step(scaledDelta)) r.step = nullptr;
  }
  running_ = false;
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const Routine& r) { return !r.step; }),
                  routines_.end());
  for (Routine& r : incoming_) routines_.push_back(std::move(r));
  incoming_.clear();
}

void Scheduler::clear() {
  routines_.clear();
  incoming_.clear();
}

}  // namespace dd
