#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerPresence.h"

namespace dd {

class Animation;
class AudioClip;
class GameGUI;
class GameObject;

// A network zone: holding the car still inside for ten seconds, outside any mission, fills
// its bar and grants one reward through the reward panel; then the zone cools down for
// 1500 s of world time (its entry in netstates_a counts down while the zone is active).
class MNetState : public Behaviour {
 public:
  static constexpr float kCooldownS = 1500;
  static constexpr float kHoldS = 9.9f;    // completion needs strictly more than this
  static constexpr float kBarFullS = 10;   // the bar's full width

  Ref<GameGUI> GameGUIRef;      // the HUD; its audio source plays the completion sound
  Ref<GameObject> event_rlt;    // the reward panel (MEventRLT)
  Ref<GameObject> netIcon;      // the sign, shown while the car is inside
  Ref<GameObject> loadingNet;   // the bar, scaled along x from 0 to 1
  Ref<GameObject> netIcon_map, netIcon_minimap;
  Ref<Animation> netComplete_t;  // the completion caption, clip "netComplete"
  bool netDestroyed = false;
  int netNum = 0;
  float timerNet = 0;
  std::shared_ptr<const AudioClip> audioClip;

  void start() override;
  void update() override;
  void onDisable() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  float& entry();
  void showMarkers(bool on);
  void resetHold();
  void hold();
  void complete();

  TriggerPresence car_;
};

}  // namespace dd
