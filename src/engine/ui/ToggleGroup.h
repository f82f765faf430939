#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Toggle;

// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  Toggle* activeToggle() const;  // the one that is on, or null
  bool anyTogglesOn() const { return activeToggle() != nullptr; }
  void setAllTogglesOff();
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

  // Kept by Toggle::setGroup.
  void add(Toggle& t);
  void remove(Toggle& t);
  void turnedOn(Toggle& t);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace dd
