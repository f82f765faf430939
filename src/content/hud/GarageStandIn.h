#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Text;

// The garage screen until the full menu arrives: it marks the garage as the current scene,
// shows the player's numbers, and its play button acts as the menu's request 0 (after the
// menu's 0.3 s wait: with a car, save and go to the help scene on the first play or else
// through the loading screen to the world).
class GarageStandIn : public Behaviour {
 public:
  static constexpr float kMenuWaitS = 0.3f;

  Ref<Text> money_t, level_t, score_t, car_t, noCar_t;

  void start() override;
  void update() override;
  void Play();

 private:
  void playNow();
};

}  // namespace dd
