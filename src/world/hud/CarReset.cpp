#include "world/hud/CarReset.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/RigidBody.h"
#include "state/GameConstants.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "world/hud/GameGUI.h"

namespace dd {

namespace {
constexpr float kDropM = 0.4f;  // placed this far above the lane, the car settles on its wheels
}

bool CarReset::available() const {
  Engine& e = engine();
  if (mainGame(e).CameraPlayer || !e.find("MainCar")) return false;
  if (gameState(e).missionPreStart != MissionPhase::Mission) return true;
  // On arrival the destination pushes the mission clock past its end and holds the car
  // until the world reloads: a mission whose clock has run out is closing.
  GameObject* hudObject = e.find("GAMEGUI");
  const GameGUI* hud = hudObject ? hudObject->get<GameGUI>() : nullptr;
  return !hud || hud->missionTime - hud->mainTimer > 0;
}

bool CarReset::Reset() {
  if (!available() || !nearestLane) return false;
  GameObject* car = engine().find("MainCar");
  glm::vec3 lanePoint, laneForward;
  if (!nearestLane(car->transform().position(), lanePoint, laneForward)) return false;
  const glm::vec3 at = lanePoint + glm::vec3(0, kDropM, 0);
  const glm::quat facing = eulerToQuat({0, glm::degrees(std::atan2(laneForward.x, laneForward.z)), 0});
  if (auto* body = car->get<RigidBody>()) {
    body->setPose(at, facing);
    body->setVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
  } else {
    car->transform().setPositionAndRotation(at, facing);
  }
  return true;
}

}  // namespace dd
