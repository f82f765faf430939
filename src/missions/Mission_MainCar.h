#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class carshopGUI;

// The body of a parked mission car: what the start trigger copies into the world state, the
// floating icon turned toward the camera in use, the alarm lights that blink once the car is
// ruined, and the label of a car already unlocked. A traffic car that rams it ruins it.
class Mission_MainCar : public Behaviour {
 public:
  static constexpr float kBlinkHalfS = 0.4f;  // the alarm lights: this long off, this long on

  Ref<GameObject> gameCamera1, gameCamera2;
  Ref<GameObject> signalLights;
  float Lcounter = 0;
  int mission_type = 2;    // key kind: 2 electronic key, 3 car key, 4 key card
  int mission_pos = 0;     // destination: 0 the first, otherwise the second
  int mission_carNum = 1;  // car number
  Ref<GameObject> missionCarMainGroup;
  Ref<GameObject> missionCarBody;
  bool destroyed = false;
  Ref<GameObject> carIco, carIco_key, carIco_off;
  Ref<GameObject> cardelivered_t;
  Ref<GameObject> MapcarIco1, MapcarIco2;
  Ref<GameObject> mainGame, gameSC, mainList;
  // The icon is only turned while the camera is this near: beyond, it is not drawn.
  float iconTurnRangeM = 1e30f;

  void start() override;
  void update() override;
  void onCollisionEnter(const Collision& collision) override;

  void CarDestryed();

 private:
  void faceCamera();
  void blinkAlarm(float dt);
  bool unlocked() const;
  bool deliveredShown_ = false;
  Ref<carshopGUI> unlockList_;
};

}  // namespace dd
