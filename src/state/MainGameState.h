#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "state/GameConstants.h"

namespace dd {

// The shared game state: money, progress, the owned car and its tuning, the settings, the
// daily arrays, the touch controls, the car's telemetry and the flags of the running game.
// Plain public data, one instance per running game (engine.shared<MainGameState>(), or
// mainGame(engine)); every component reads and writes it directly, on the main thread.
// Field names and defaults are the game's own; the save file overwrites the saved ones.
struct MainGameState {
  static constexpr int kDailyArraySize = 100;  // entries of the four float arrays at start

  bool GameStarted = false;        // the start message has been left since launch (not saved)
  int numScene = 1;                // 1 start and loading, 2 garage, 3 world
  // Moment of the last daily check, as the save file's date-time: .NET ticks (100 ns since
  // 0001-01-01) in the low 62 bits, the kind in the top 2. 0 is the minimum date.
  int64_t datePlay = 0;
  int languageGame = 1;            // 1 English, 2 Russian
  int pl_money = 100000;
  float pl_score = 0;
  float pl_lvl = 1;                // whole numbers
  int pl_keys_2 = 2;               // electronic keys
  int pl_keys_3 = 2;               // car keys
  int pl_keys_4 = 2;               // key cards
  int pl_repair = 2;               // repair kits
  int CameraType = 1;              // 0 interior, 1 near chase, 2 far chase
  bool CameraPlayer = false;       // on foot
  bool accel = false;              // throttle control held
  bool accelIn = false;            // throttle applied in the last physics step
  bool brake = false;              // brake/reverse control held
  bool handbrake = false;
  int reverse = 0;                 // 0 standing, 1 forward, 2 backward
  float steerside = 0;             // -left / +right, ±1 full lock (pad up to ±1.5)
  float carSpeed = 0;              // kShownSpeedPerUnit × body speed; km/h = / kShownPerKmh
  float gearRatio = 0;             // percent of the current gear's upper limit
  int gearNum = 0;                 // 1..5
  Ref<GameObject> carTarget;       // the object whose transform the chase camera follows
  bool drift = false;              // turning faster than 0.7° per physics step
  float rpmTorque = 0;             // HUD rev needle scale, 0..1
  float driftScore = 0;            // 10 × |sideways slip| of the rear right wheel
  bool carCollided = false;
  int pauseOn = 0;                 // 1 paused (time scale 0), anything else runs
  int costCar = 0;                 // price of the car selected in the shop
  int carnum = kStarterCar;        // owned car model; 0 = no car
  int costPlayerCar = 327000;      // price paid for the owned car
  int carcolornum = 9;             // body paint number
  int wheelnum = 59;               // wheel model number
  int wheelcolornum1 = 36;         // paint of wheel material slot 0
  int wheelcolornum2 = 46;         // paint of wheel material slot 2
  int wheelcolornum3 = 36;         // paint of wheel material slot 5
  int susp_inst = 0;               // 1 once the adjustable suspension is bought
  float susplift = 0;              // body height offset
  float suspwide = 0;              // wheel track width offset
  bool onMission = false;          // missionPreStart is Mission or Event
  std::vector<float> netstates_a = std::vector<float>(kDailyArraySize, 0.0f);   // zones, tickets
  std::vector<float> dailyRadar_a = std::vector<float>(kDailyArraySize, 0.0f);  // radars
  std::vector<float> helpfunc = std::vector<float>(kDailyArraySize, 0.0f);  // [0] help shown
  int graph_quality = 2;           // 0 low, 1 medium, 2 high
  bool ssao = false;
  float w_distance = 1500;         // view distance, world units
  float volmas = 0;                // master volume, mixer dB
  float volmus = 0;                // music volume, dB
  float volsfx = 0;                // effects volume, dB
  bool steertype = true;           // false buttons (type A), true steering pad (type B)
  float steersize = 1;             // stored and saved, applied nowhere
  float checkConnectionTimer = 0;  // seconds since the last connectivity check
  bool connectionResult = false;   // last check found the network
};

inline MainGameState& mainGame(Engine& engine) { return engine.shared<MainGameState>(); }

}  // namespace dd
