#pragma once
#include "engine/core/Component.h"

namespace dd {

// The trigger around the player's car: traffic passing close at speed without a touch
// pays near-miss bonuses through the HUD, and the walking player inside it is offered the
// way back into the car.
class ScoreZone : public Behaviour {
 public:
  static constexpr float kFastPassSpeed = 180;   // carSpeed above which a pass pays
  static constexpr float kFastPassFactor = 3;    // bonus per speed unit
  static constexpr float kDriftPassSpeed = 160;  // carSpeed above which a drifting pass pays
  static constexpr float kDriftPassFactor = 12;
  static constexpr const char* kBonusState = "Base Layer.addscore";  // the bonus text's pop

  void onTriggerExit(Collider& other) override;
  void onTriggerStay(Collider& other) override;

  // Adds a bonus to the HUD's running score and pops the "+points" text.
  static void award(Engine& engine, int bonus);
};

}  // namespace dd
