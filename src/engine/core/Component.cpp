/*
 * Gives a component access to its object and engine, and pairs onEnable with onDisable as its own
 * flag changes.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace dd {

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Comes before the activity check, so a dormant behaviour is queued to start again even under an
  // inactive object.
  if (enabled && object_) engine().switchedOn(*this);
  if (!object_ || !object_->activeInHierarchy() || destroyed_ || !awoken_) return;
  if (enabled && !enabledCalled_) {
    // Set before the callback, so a nested setEnabled sees the current state.
    enabledCalled_ = true;
    onEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    onDisable();
  }
}

}  // namespace dd
