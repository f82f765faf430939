#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

// Sizes the steering pad and the steering buttons by the stored `steersize`, each growing or
// shrinking from its bottom-left corner so that it stays where the thumb expects it.
class SteerSize : public Behaviour {
 public:
  static constexpr float kMin = 0.6f, kMax = 1.6f;  // the settings slider's range

  Ref<GameObject> pad, buttons;

  // The size in use for a stored one: clamped to the slider's range, 1 for a non-number.
  static float usable(float stored);

  void start() override;
};

}  // namespace dd
