#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerPresence.h"

namespace dd {

class Animation;
class AudioSource;
class GameGUI;
class GameObject;
class Text;

// A speed radar's approach: while the car is inside, four signal bars light by its distance
// to the measuring point; each entry arms one measurement, taken when the car is also in
// the photo zone. Strictly faster than the target passes (score, then 700 s of cooldown in
// dailyRadar_a); slower fails and needs a new entry.
class MRadar : public Behaviour {
 public:
  static constexpr float kCooldownS = 700;
  static constexpr int kPassScore = 20000;
  // Signal bars: each lit while the car is closer than its distance, metres.
  static constexpr float kBarDistancesM[4] = {95, 75, 55, 25};

  Ref<GameObject> radarMain;  // the radar panel, shown while the car is in the approach
  Ref<GameGUI> GameGUIRef;
  Ref<GameObject> lsp_i, msp1_i, msp2_i, hsp_i;
  Ref<GameObject> radarIcon, radarIconM;
  int radarNum = 0;
  bool radarPassed = false;
  Ref<GameObject> mainspeedZone;
  Ref<Animation> spdRadaComp;  // pass caption, clip "netComplete"
  Ref<Text> spdRadaComp_t;     // the measured speed on it
  Ref<Text> targetSpeed_t;     // the panel's speed to beat, written as the car comes in
  Ref<Animation> spdRadaFail;  // fail caption, clip "netComplete"
  float targetCarSpeed = 120;  // km/h to beat
  bool initZone = false;
  Ref<AudioSource> shotPlay;

  void start() override;
  void update() override;
  void onDisable() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  // The pass caption's text for a speed, km/h: whole km/h and the unit.
  static std::string speedCaption(float kmh, int languageGame);

 private:
  float& entry();
  void showMarkers(bool on);
  void showBars(float distanceM);
  void measure();

  TriggerPresence car_;
};

}  // namespace dd
