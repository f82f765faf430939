#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace dd {

// Calls its listeners when a pointer goes down and comes up again over it.
class Button : public Selectable {
 public:
  UiEvent<> onClick;
  int clickCount() const { return clicks_; }

  void onPointerClick(const PointerEventData& e) override;

 private:
  int clicks_ = 0;
};

}  // namespace dd
