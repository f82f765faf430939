/*
 * Counts the pointers holding a control down and recolours its target graphic after each change,
 * with disabled taking precedence over pressed.
 */
#include "engine/ui/Selectable.h"

namespace dd {

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  if (!on) pressCount_ = 0;
  applyTint();
}

void Selectable::onDisable() {
  pressCount_ = 0;
  applyTint();
}

void Selectable::onPointerDown(const PointerEventData&) {
  if (!interactable_) return;
  ++pressCount_;
  applyTint();
}

void Selectable::onPointerUp(const PointerEventData&) {
  // Disabling zeroes the count, so a release arriving afterwards must not take it below zero.
  if (pressCount_ > 0) --pressCount_;
  applyTint();
}

void Selectable::applyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  g->tint = !interactable_ ? disabledTint : pressCount_ > 0 ? pressedTint : normalTint;
}

}  // namespace dd
