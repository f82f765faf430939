/*
 * Routes state changes through apply, which shows or hides the mark, lets the group switch its
 * other toggles off, and only then tells listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace dd {

void Toggle::setIsOn(bool on) { apply(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { apply(on, false); }

void Toggle::apply(bool on, bool notify) {
  bool changed = on != isOn_;
  isOn_ = on;
  showGraphic();
  if (on)
    if (ToggleGroup* g = group_.get()) g->turnedOn(*this);
  if (changed && notify) onValueChanged.invoke(on);
}

void Toggle::setGroup(ToggleGroup* group) {
  // Leaving the old group first keeps a toggle in one group at a time.
  if (ToggleGroup* old = group_.get()) old->remove(*this);
  group_ = Ref<ToggleGroup>(group);
  if (group) {
    group->add(*this);
    // A toggle that joins while on turns the others off.
    if (isOn_) group->turnedOn(*this);
  }
}

void Toggle::start() {
  Selectable::start();
  showGraphic();
}

void Toggle::onDestroy() {
  if (ToggleGroup* g = group_.get()) g->remove(*this);
}

void Toggle::onPointerClick(const PointerEventData&) {
  if (!interactable() || !isActiveAndEnabled()) return;
  ToggleGroup* g = group_.get();
  if (isOn_ && g && !g->allowSwitchOff) return;
  setIsOn(!isOn_);
}

void Toggle::showGraphic() {
  if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

}  // namespace dd
