#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "state/MainGameState.h"

namespace dd {

// The component on the persistent object "MainGame": it keeps its object across scene
// loads, asks for 60 frames per second without vertical sync, turns pauseOn into the
// global time scale and runs the connectivity check at start and every 8 s while the game
// runs. The check's schedule follows real time: a headless run, whose frames pass faster
// than the clock, would otherwise start dozens of checks a second.
class MainGame : public Behaviour {
 public:
  static constexpr float kCheckIntervalS = 8.0f;  // seconds between connectivity checks
  static constexpr int kTargetFps = 60;

  // Seconds of real time since some fixed moment (a steady clock; tests give their own).
  std::function<double()> realSeconds = steadySeconds;
  static double steadySeconds();

  void awake() override;
  void start() override;
  void update() override;

  // Starts one connectivity check unless one is under way; its answer lands in
  // connectionResult on a later frame.
  void CheckInternetConnection();

  // Both load the loading scene (build index 1) at once; it picks garage or world from
  // numScene.
  static void LoadFreeRideScene(Engine& engine);
  static void LoadGarageScene(Engine& engine);

 private:
  double lastFrameAt_ = -1;
};

}  // namespace dd
