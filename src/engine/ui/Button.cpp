/*
 * Counts a click before telling listeners, and ignores clicks while not interactable or inactive.
 */
#include "engine/ui/Button.h"

namespace dd {

void Button::onPointerClick(const PointerEventData&) {
  if (!interactable() || !isActiveAndEnabled()) return;
  ++clicks_;
  onClick.invoke();
}

}  // namespace dd
