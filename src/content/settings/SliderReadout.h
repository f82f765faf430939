#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Slider;

// Shows a slider's value in the Text on its object, in the game's language, whenever either
// changes (a slider moved without notifying its listeners included).
class SliderReadout : public Behaviour {
 public:
  Ref<Slider> slider;
  std::function<std::string(Engine&, float)> readout;

  void update() override;

 private:
  float shownValue_ = 0;
  int shownLanguage_ = 0;
};

}  // namespace dd
