#pragma once
#include "engine/core/Component.h"
#include "state/MainGameState.h"

namespace dd {

// The component on the persistent object "MainGame": it keeps its object across scene
// loads, asks for 60 frames per second without vertical sync, turns pauseOn into the
// global time scale and runs the connectivity check at start and every 8 s of scaled time.
class MainGame : public Behaviour {
 public:
  static constexpr float kCheckIntervalS = 8.0f;  // scaled seconds between connectivity checks
  static constexpr int kTargetFps = 60;

  void awake() override;
  void start() override;
  void update() override;

  // Starts one connectivity check; its answer lands in connectionResult on a later frame.
  void CheckInternetConnection();

  // Both load the loading scene (build index 1) at once; it picks garage or world from
  // numScene.
  static void LoadFreeRideScene(Engine& engine);
  static void LoadGarageScene(Engine& engine);
};

}  // namespace dd
