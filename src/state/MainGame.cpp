#include "state/MainGame.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "state/Connectivity.h"
#include "state/GameConstants.h"

namespace dd {

void MainGame::awake() {
  gameObject().dontDestroyOnLoad();
  engine().time().setVsync(false);
  engine().time().setTargetFrameRate(kTargetFps);
}

void MainGame::start() { CheckInternetConnection(); }

void MainGame::CheckInternetConnection() { dd::CheckInternetConnection(engine(), gameObject()); }

double MainGame::steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void MainGame::update() {
  MainGameState& state = mainGame(engine());
  engine().time().setTimeScale(state.pauseOn == 1 ? 0.0f : 1.0f);
  // The scale set just now applies from the next frame; this frame's delta was scaled by
  // the old one, which is zero while paused, so no time accumulates then. A frame never
  // counts for more than the real time it took.
  float delta = engine().time().deltaTime();
  double now = realSeconds();
  if (lastFrameAt_ >= 0) delta = std::min(delta, static_cast<float>(now - lastFrameAt_));
  lastFrameAt_ = now;
  state.checkConnectionTimer += delta;
  if (state.checkConnectionTimer > kCheckIntervalS) {
    CheckInternetConnection();
    state.checkConnectionTimer = 0;
  }
}

void MainGame::LoadFreeRideScene(Engine& engine) { engine.scenes().load(BuildIndex::Loading); }

void MainGame::LoadGarageScene(Engine& engine) { engine.scenes().load(BuildIndex::Loading); }

}  // namespace dd
