#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "state/GameConstants.h"

namespace dd {

// The world state: what the world scene's components share to coordinate missions,
// delivery events, radars and the car's condition. One instance per running game
// (engine.shared<GameState>(), or gameState(engine)); it survives scene loads and only the
// world controller's resets clear it. The world controller component itself lives in world/.
struct GameState {
  bool PLCarSpowned = false;            // the player car spawned since the world scene started
  bool cameraDrag = false;              // a finger drags the car camera
  float rPosY = 0;                      // extra camera yaw from dragging, degrees
  int missionCarType = 0;               // key kind the mission car needs: 2, 3 or 4
  int missionCarEnter = 0;              // cleared by the resets only
  int missionPreStart = MissionPhase::FreeRide;  // a MissionPhase
  bool MissionPreStarted = false;       // a key mission's start button was pressed
  bool missionPassed = true;            // a passed mission's reward is still unpaid
  int mission_carNum = 0;               // mission car model number
  int mission_pos = 0;                  // 0 first destination, else second
  Ref<GameObject> missionCarMainGroup;  // the parked mission car's group
  Ref<GameObject> missionCarBody;       // the parked mission car's body
  int eventType = 0;                    // 1 package delivery, 0 none
  int eventNTime = 0;                   // event time limit, seconds
  glm::vec3 MCarSpownPos{0, 0, 0};
  glm::quat MCarSpownRot{0, 0, 0, 0};   // all zero until a trigger writes it
  Ref<GameObject> mSpownCar;            // the drivable mission car
  Ref<GameObject> PCarTarget;           // carTarget saved when a mission begins
  glm::vec3 PCarPos{0, 0, 0};
  glm::quat PCarRot{0, 0, 0, 0};
  Ref<GameObject> PCar_debug;           // the spawned player car
  glm::vec3 BasedPos{0, 0, 0};          // unused
  glm::quat BasedRot{0, 0, 0, 0};       // unused
  bool RadarZoneEntered = false;        // the car is inside a radar's photo zone
  int ParkMnum = 0;                     // park number of the last mission car start
  int carhealth = 100;                  // percent; not clamped, may go below 0
};

inline GameState& gameState(Engine& engine) { return engine.shared<GameState>(); }

}  // namespace dd
