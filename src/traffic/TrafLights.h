#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class MeshRenderer;

// A blinking lamp: its own mesh is lit for the first second of every two.
class TrafLights : public Behaviour {
 public:
  static constexpr float kLitS = 1;
  static constexpr float kPeriodS = 2;

  float crossCount = 0;

  void start() override;
  void update() override;

 private:
  Ref<MeshRenderer> lamp_;  // found once: a city holds hundreds of these
};

}  // namespace dd
