#include "content/scenes/AutopilotDriver.h"

#include <algorithm>
#include <cmath>

#include "content/city/CityData.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "state/MainGameState.h"
#include "vehicle/CarPhysUpd.h"

namespace dd {

namespace {
constexpr int kGoalCount = 3;  // the two mission destinations, then the spawn
constexpr float kShownKmhPerMs = 2.5f / 1.2f;
constexpr float kFallbackLockDeg = 32;  // a car without its physics: a plain lock

float round1(double v) { return float(std::round(v * 10) / 10); }
}  // namespace

void AutopilotDriver::start() {
  Ref<AutopilotDriver> self(this);
  engine().addStateDump("autopilot", [self]() -> nlohmann::json {
    return self ? self->toJson() : nullptr;
  });
}

nlohmann::json AutopilotDriver::toJson() const {
  const Record& r = record_;
  double avgMs = r.seconds > 0 ? r.distanceM / r.seconds : 0;
  return {{"seconds", round1(r.seconds)},
          {"distanceM", round1(r.distanceM)},
          {"metresPerMinute", round1(avgMs * 60)},
          {"averageSpeedKmh", round1(avgMs * kShownKmhPerMs)},
          {"topSpeedKmh", round1(r.topSpeedMs * kShownKmhPerMs)},
          {"collisions", r.collisions},
          {"kerbStrikes", r.kerbStrikes},
          {"stuck", r.stuck},
          {"goalsReached", r.goalsReached},
          {"worstOffLaneM", round1(r.worstOffLaneM)}};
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
    std::vector<glm::vec3> lane = planner.plan(from, goals[goal_], level, &speeds, &forward);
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

// Distance, speed, crashes and kerbs, as a player watching would count them.
void AutopilotDriver::measure(const glm::vec3& position, float speedMs, float dt) {
  Record& r = record_;
  r.seconds += dt;
  if (measured_) r.distanceM += glm::distance(position, lastPosition_);
  measured_ = true;
  lastPosition_ = position;
  r.topSpeedMs = std::max(r.topSpeedMs, speedMs);
  bool collided = mainGame(engine()).carCollided;
  if (collided && !wasCollided_) ++r.collisions;
  wasCollided_ = collided;
  city::RoadPoint road = city->roads.nearest(position);
  bool overKerb = road.valid() &&
                  road.distanceM > city->roads.edge(road.edge).halfWidthM() - kCarHalfWidthM;
  if (overKerb && !wasOverKerb_) ++r.kerbStrikes;
  wasOverKerb_ = overKerb;
  if (planned_) r.worstOffLaneM = std::max(r.worstOffLaneM, driver_.offLaneM());
}

void AutopilotDriver::fixedUpdate() {
  if (!city) return;
  MainGameState& g = mainGame(engine());
  GameObject* car = engine().find("MainCar");
  if (!car || g.CameraPlayer || g.pauseOn == 1) {
    measured_ = false;
    return;
  }
  const Transform& t = car->transform();
  float dt = engine().time().deltaTime();
  auto* body = car->get<RigidBody>();
  float speedMs = body ? glm::length(body->velocity()) : 0;
  measure(t.position(), speedMs, dt);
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
    ++record_.stuck;
    return;
  }
  if (planned_ && driver_.arrived()) ++record_.goalsReached;
  if (!planned_ || driver_.arrived()) plan(t.position(), t.forward());
  if (!planned_) return;
  auto* phys = car->get<CarPhysUpd>();
  driver_.setSteerLockDeg(phys && phys->maxSteerAngle > 0 ? phys->maxSteerAngle : kFallbackLockDeg);
  float forwardMs = body ? glm::dot(body->velocity(), t.forward()) : 0;
  city::DriveControls c = driver_.drive(t.position(), t.forward(), forwardMs, dt);
  g.accel = c.throttle > kPedalOn;
  g.brake = c.brake > kPedalOn;
  g.handbrake = c.handbrake;
  g.steerside = c.steer;
  lastSteer_ = c.steer;
}

}  // namespace dd
