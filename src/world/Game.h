#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "state/GameConstants.h"

namespace dd {

class GameGUI;
class GameObject;
class MArrow;
class Transform;

// The world controller on "GameSC": owns the world state's resets, spawns and dresses the
// owned car, switches between driving and walking each frame, shows the mission and event
// objects by the world phase, and brings cars back when a mission or event ends.
class Game : public Behaviour {
 public:
  // Markers on the minimap and the full map hang this far below the car's paint mesh.
  static constexpr float kMarkerDrop = 2.0f;
  // The car leaves its driver only when nearly still (speed units of carSpeed).
  static constexpr float kLeaveCarSpeed = 1.0f;

  Ref<GameGUI> GameGUIRef;  // the HUD; not used by the controller's own steps
  Ref<GameObject> spownCar;
  Ref<GameObject> cam1, cam2;
  Ref<GameObject> PlayerController;
  Ref<GameObject> ExitCarBut;
  Ref<GameObject> ReturnCarBut;
  Ref<GameObject> plcarIco, plcarIcoMap;
  Ref<GameObject> volumeObj;
  std::vector<Ref<GameObject>> MissionCar_List = std::vector<Ref<GameObject>>(1);
  Ref<GameObject> PCar;
  Ref<GameObject> DestZone1;
  Ref<GameObject> DZ1_spoint;
  Ref<GameObject> DestZoneEvent;
  Ref<GameObject> SpownPointEvent;
  Ref<MArrow> MArrowS;
  Ref<GameObject> ParkMisCars;
  Ref<GameObject> EventsFold;
  std::vector<float> ParkMTimers = std::vector<float>(kMissionPlaces, 0.0f);
  std::vector<float> EventTimers = std::vector<float>(kMissionPlaces, 0.0f);

  void start() override;
  void update() override;

  void PlayerCarSpown();
  void PlayerCarSpownAfterMission();
  void PlayerCarSpownAfterEvent();
  void PlayerCarSpownFailedMission();
  void MCarSpown();

  // Spawn pose of the owned car and the two mission destinations.
  static glm::vec3 spawnPosition();
  static glm::vec3 spawnEuler();
  static glm::vec3 destinationPosition(int missionPos);

 private:
  void resetWorld();
  void dressOwnedCar();
  void bringBackPlayerCar();
  void switchDrivingOrWalking();
  void showByPhase();
};

}  // namespace dd
