/*
 * Adds up the run's figures each frame while both the state and the engine report the world scene.
 * lastCar_ and lastPosition_ belong together: distance counts only between two sightings of the
 * same car. Rounding happens in toJson alone, so the totals keep their precision.
 */
#include "world/RunRecorder.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "state/GameConstants.h"
#include "state/MainGameState.h"

namespace dd {

namespace {
// The HUD's drift scoring, mirrored: above these the frame pays driftScore x carSpeed / 100.
constexpr float kDriftScoreMin = 2;
constexpr float kDriftSpeedMin = 100;
}  // namespace

void RunRecorder::update() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  if (g.numScene != NumScene::World || e.currentSceneIndex() != BuildIndex::World) {
    // Forgetting the car means the first frame back only stores a position, so no distance is
    // measured across a scene change.
    lastCar_.reset();
    return;
  }
  worldSeconds += e.time().deltaTime();
  topSpeedKmh = std::max(topSpeedKmh, g.carSpeed / kShownPerKmh);
  // A driftScore of 5 at carSpeed 150 adds floor(7.5) = 7 for this frame.
  if (g.driftScore > kDriftScoreMin && g.carSpeed > kDriftSpeedMin && g.pauseOn == 0)
    driftScore += std::floor(g.driftScore * g.carSpeed / 100);
  GameObject* car = e.find("MainCar");
  if (!car) return;
  glm::vec3 p = car->transform().position();
  if (lastCar_.get() == car) {
    float step = glm::distance(p, lastPosition_);
    // A longer jump is left out, yet its end point is stored below, so counting goes on from
    // there.
    if (step < kTeleportM) distanceM += step;
  }
  lastCar_ = car;
  lastPosition_ = p;
}

nlohmann::json RunRecorder::toJson() const {
  return {{"distanceM", std::round(distanceM * 10) / 10},
          {"topSpeedKmh", std::round(topSpeedKmh * 10) / 10},
          {"driftScore", driftScore},
          {"worldSeconds", std::round(worldSeconds * 100) / 100},
          {"saves", engine().log().count("Saved")}};
}

}  // namespace dd
