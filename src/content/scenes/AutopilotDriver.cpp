#include "content/scenes/AutopilotDriver.h"

#include <algorithm>

#include "content/city/CityData.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "state/MainGameState.h"

namespace dd {

namespace {
constexpr int kGoalCount = 3;  // the two mission destinations, then the spawn
}

void AutopilotDriver::plan(const glm::vec3& from, const glm::vec3& forward) {
  const glm::vec3 goals[kGoalCount] = {city->destinations[0].position, city->destinations[1].position,
                                       city->spawn.position};
  city::RoutePlanner planner(city->roads);
  int level = static_cast<int>(mainGame(engine()).pl_lvl);
  // The next goal whose route sets off the way the car points (no U-turn into a wall),
  // else the next one that can be reached at all.
  std::vector<glm::vec3> chosen;
  std::vector<float> chosenSpeeds;
  for (int tries = 0; tries < kGoalCount; ++tries) {
    std::vector<float> speeds;
    std::vector<glm::vec3> lane = planner.plan(from, goals[goal_], level, &speeds);
    goal_ = (goal_ + 1) % kGoalCount;
    if (lane.size() < 2) continue;
    glm::vec3 away = lane[std::min<size_t>(lane.size() - 1, 4)] - lane[0];
    bool ahead = glm::dot(away, forward) > 0;
    if (chosen.empty() || ahead) {
      chosen = std::move(lane);
      chosenSpeeds = std::move(speeds);
    }
    if (ahead) break;
  }
  if (chosen.empty()) {
    engine().log().warn("autopilot", "no road leads anywhere from here");
    return;
  }
  driver_ = city::Autopilot();
  driver_.setPath(std::move(chosen), std::move(chosenSpeeds));
  planned_ = true;
}

void AutopilotDriver::fixedUpdate() {
  if (!city) return;
  MainGameState& g = mainGame(engine());
  GameObject* car = engine().find("MainCar");
  if (!car || g.CameraPlayer || g.pauseOn == 1) return;
  const Transform& t = car->transform();
  float dt = engine().time().deltaTime();
  if (reverseS_ > 0) {
    // Backing out of whatever stopped us, wheels turned the other way.
    reverseS_ -= dt;
    g.accel = false;
    g.brake = true;
    g.handbrake = false;
    g.steerside = -lastSteer_;
    if (reverseS_ <= 0) plan(t.position(), t.forward());
    return;
  }
  if (planned_ && driver_.stuck()) {
    reverseS_ = kReverseS;
    return;
  }
  if (!planned_ || driver_.arrived()) plan(t.position(), t.forward());
  if (!planned_) return;
  auto* body = car->get<RigidBody>();
  float speedMs = body ? glm::length(body->velocity()) : 0;
  city::DriveControls c = driver_.drive(t.position(), t.forward(), speedMs, dt);
  g.accel = c.throttle > kPedalOn;
  g.brake = c.brake > kPedalOn;
  g.handbrake = c.handbrake;
  g.steerside = c.steer;
  lastSteer_ = c.steer;
}

}  // namespace dd
