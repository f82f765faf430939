#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Slider;

// The suspension panel's sliders, set from the owned car's lift and width when it opens.
// Opening it also puts the saved width on the car on show, which dressing leaves out.
class suspsliderGUI : public Behaviour {
 public:
  Ref<Slider> SilderLift, SilderWide;

  void onEnable() override;
};

}  // namespace dd
