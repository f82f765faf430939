#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace dd {

class Graphic;

// A message panel that goes by itself: shown, it holds for a moment, fades out and hides, so
// that a message nobody hides again never stays on screen over the next one.
class MessageFade : public Behaviour {
 public:
  static constexpr float kHoldS = 2.2f;
  static constexpr float kFadeS = 0.6f;  // gone within about three seconds

  void onEnable() override;
  void update() override;

 private:
  void setFade(float k);
  std::vector<Graphic*> graphics_;
  std::vector<float> baseAlpha_;
  float shownS_ = 0;
};

}  // namespace dd
