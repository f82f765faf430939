#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// A crossing's lights: two phase groups shown in turn, kPhaseS each. The group the content
// shows at the start lasts a phase too. The stop boxes inside a group hold traffic while it
// is shown; hiding it lets the cars go.
class TrafficCLight : public Behaviour {
 public:
  static constexpr float kPhaseS = 7;

  float crossCount_A = 0;  // since phase B began
  float crossCount_B = 0;  // since phase A began
  bool crossSwitch = false;  // true: phase A
  Ref<GameObject> CLigh_A;
  Ref<GameObject> CLigh_B;

  void update() override;
};

}  // namespace dd
