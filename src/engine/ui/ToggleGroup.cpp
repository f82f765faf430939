/*
 * Holds references to the member toggles and, when one turns on, switches the others off through
 * setIsOn, so their listeners hear of it.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace dd {

Toggle* ToggleGroup::activeToggle() const {
  for (const Ref<Toggle>& t : toggles_)
    if (t && t->isOn()) return t.get();
  return nullptr;
}

void ToggleGroup::setAllTogglesOff() {
  // Walks a copy, because listeners run by setIsOn may add or remove toggles.
  for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_))
    if (t) t->setIsOn(false);
}

void ToggleGroup::add(Toggle& t) {
  if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end())
    toggles_.push_back(Ref<Toggle>(&t));
}

void ToggleGroup::remove(Toggle& t) {
  // Empty references are swept out along with the given toggle.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [&](const Ref<Toggle>& r) { return !r || r.get() == &t; }),
                 toggles_.end());
}

void ToggleGroup::turnedOn(Toggle& on) {
  for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_))
    if (t && t.get() != &on && t->isOn()) t->setIsOn(false);
}

}  // namespace dd
