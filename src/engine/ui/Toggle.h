#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace dd {

class ToggleGroup;

// On or off, flipped by a click. Its graphic (the check mark) shows only while on. In a
// group, turning one on turns the others off, and a click cannot turn the last one off
// unless the group allows it.
class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_.get(); }
  void setGroup(ToggleGroup* group);

  void start() override;
  void onDestroy() override;
  void onPointerClick(const PointerEventData& e) override;

 private:
  void apply(bool on, bool notify);
  void showGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace dd
