#include "content/scenes/AutopilotDriver.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "content/city/CityData.h"
#include "content/scenes/ContactProbe.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "state/GameConstants.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "vehicle/CarPhysUpd.h"
#include "world/Game.h"
#include "world/hud/GameGUI.h"

namespace dd {

namespace {
constexpr int kGoalCount = 3;  // the two mission destinations, then the spawn
constexpr float kShownKmhPerMs = kShownSpeedPerUnit / kShownPerKmh;
constexpr float kFallbackLockDeg = 32;  // a car without its physics: a plain lock
constexpr float kContactFreshS = 0.1f;  // a contact this recent is what the crash hit

// The record's names of the road kinds, in city::RoadKind's order.
constexpr const char* kRoadKindNames[AutopilotDriver::kRoadKinds] = {
    "street", "boulevard", "ring", "highway", "link", "port", "suburb"};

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
  nlohmann::json incidents = nlohmann::json::array();
  for (const Incident& i : r.incidents)
    incidents.push_back({{"kind", i.kind},
                         {"seconds", round1(i.seconds)},
                         {"x", round1(i.position.x)},
                         {"z", round1(i.position.z)},
                         {"speedKmh", round1(i.speedMs * kShownKmhPerMs)},
                         {"hit", i.hit}});
  nlohmann::json byRoad = nlohmann::json::object();
  for (size_t k = 0; k < kRoadKinds; ++k) {
    const RoadShare& share = r.byRoadKind[k];
    if (share.seconds <= 0) continue;
    byRoad[kRoadKindNames[k]] = {{"distanceM", round1(share.distanceM)},
                                 {"averageSpeedKmh", round1(share.distanceM / share.seconds * kShownKmhPerMs)}};
  }
  return {{"seconds", round1(r.seconds)},
          {"distanceM", round1(r.distanceM)},
          {"metresPerMinute", round1(avgMs * 60)},
          {"averageSpeedKmh", round1(avgMs * kShownKmhPerMs)},
          {"topSpeedKmh", round1(r.topSpeedMs * kShownKmhPerMs)},
          {"collisions", r.collisions},
          {"kerbStrikes", r.kerbStrikes},
          {"stuck", r.stuck},
          {"goalsReached", r.goalsReached},
          {"worstOffLaneM", round1(r.worstOffLaneM)},
          {"worstOffLaneAt", {round1(r.worstOffLaneAt.x), round1(r.worstOffLaneAt.z)}},
          {"byRoad", byRoad},
          {"incidents", incidents}};
}

// A route to the present goal; when that one sets off against the way the car points (a
// U-turn into a wall), the next goal whose route sets off ahead, else any that is reached.
void AutopilotDriver::plan(const glm::vec3& from, const glm::vec3& forward) {
  const glm::vec3 goals[kGoalCount] = {city->destinations[0].position, city->destinations[1].position,
                                       city->spawn.position};
  city::RoutePlanner planner(city->roads);
  int level = static_cast<int>(mainGame(engine()).pl_lvl);
  // On a mission or a delivery the one goal is its destination.
  if (GameObject* zone = missionGoal()) {
    city::LanePlan lane = planner.planLane(from, zone->transform().position(), level, &forward);
    if (lane.points.size() < 2) {
      engine().log().warn("autopilot", "no road leads to the run's destination from here");
      return;
    }
    driver_ = city::Autopilot();
    driver_.setPath(std::move(lane));
    passShiftM_ = 0;
    planned_ = true;
    return;
  }
  city::LanePlan chosen;
  int chosenGoal = goal_;
  for (int tries = 0; tries < kGoalCount; ++tries) {
    int goal = (goal_ + tries) % kGoalCount;
    city::LanePlan lane = planner.planLane(from, goals[goal], level, &forward);
    if (lane.points.size() < 2) continue;
    glm::vec3 away = lane.points[std::min<size_t>(lane.points.size() - 1, 4)] - lane.points[0];
    bool ahead = glm::dot(away, forward) > 0;
    if (chosen.points.empty() || ahead) {
      chosen = std::move(lane);
      chosenGoal = goal;
    }
    if (ahead) break;
  }
  if (chosen.points.empty()) {
    engine().log().warn("autopilot", "no road leads anywhere from here");
    return;
  }
  goal_ = chosenGoal;
  driver_ = city::Autopilot();
  driver_.setPath(std::move(chosen));
  passShiftM_ = 0;
  planned_ = true;
}

void AutopilotDriver::note(std::string kind, const glm::vec3& position, float speedMs, std::string hit) {
  if (record_.incidents.size() >= kIncidentsKept) return;
  record_.incidents.push_back({std::move(kind), record_.seconds, position, speedMs, std::move(hit)});
}

// Distance, speed, crashes and kerbs, as a player watching would count them.
void AutopilotDriver::measure(GameObject& car, float speedMs, float dt) {
  Record& r = record_;
  const glm::vec3 position = car.transform().position();
  r.seconds += dt;
  city::RoadPoint road = city->roads.nearest(position);
  size_t kind = road.valid() ? size_t(city->roads.edge(road.edge).kind) : kRoadKinds;
  double stepM = measured_ ? glm::distance(position, lastPosition_) : 0;
  r.distanceM += stepM;
  if (kind < kRoadKinds) {
    r.byRoadKind[kind].seconds += dt;
    r.byRoadKind[kind].distanceM += stepM;
  }
  measured_ = true;
  lastPosition_ = position;
  r.topSpeedMs = std::max(r.topSpeedMs, speedMs);
  bool collided = mainGame(engine()).carCollided;
  if (collided && !wasCollided_) {
    ++r.collisions;
    const ContactProbe* probe = car.get<ContactProbe>();
    bool fresh = probe && engine().time().time() - probe->lastContactTime < kContactFreshS;
    note("crash", position, fresh ? probe->lastImpactMs : speedMs,
         fresh ? probe->lastName + " (" + probe->lastTag + ")" : "");
  }
  wasCollided_ = collided;
  bool overKerb = !city->roads.onCarriageway(position, kCarHalfWidthM);
  if (overKerb && !wasOverKerb_) {
    ++r.kerbStrikes;
    note("kerb", position, speedMs);
  }
  wasOverKerb_ = overKerb;
  if (planned_ && driver_.offLaneM() > r.worstOffLaneM) {
    r.worstOffLaneM = driver_.offLaneM();
    r.worstOffLaneAt = position;
  }
}

// Backing out of whatever stopped the car, wheels turned so that the nose swings round to
// the lane; then a fresh plan from where it stands.
void AutopilotDriver::backOut(const Transform& car, float dt) {
  MainGameState& g = mainGame(engine());
  reverseS_ -= dt;
  float turnDeg = deltaAngle(yawOf(car.forward()), yawOf(driver_.laneDirection()));
  g.accel = false;
  g.brake = true;
  g.handbrake = false;
  // Rolling backward, a wheel to the left swings the nose to the right.
  g.steerside = std::abs(turnDeg) < kReverseAlignedDeg * 0.5f ? 0.0f : (turnDeg > 0 ? -1.0f : 1.0f);
  bool aligned = std::abs(turnDeg) < kReverseAlignedDeg && reverseS_ < kReverseMaxS - kReverseMinS;
  if (reverseS_ <= 0 || aligned) {
    reverseS_ = 0;
    plan(car.position(), car.forward());
  }
}

// Free road ahead along the lane from the car's nose, up to what stopping from the present
// speed needs (and a margin): the nearest car, or the stop line of a red light.
float AutopilotDriver::roomAheadM(const Transform& car, bool& redLight, float sideM, float backM) const {
  redLight = false;
  const PhysicsWorld* physics = engine().system<PhysicsWorld>();
  if (!physics) return kLookMaxM;
  glm::vec3 along = driver_.laneDirection();
  if (glm::dot(along, car.forward()) < 0.5f) along = car.forward();
  const glm::vec3 right(along.z, 0, -along.x);
  const glm::vec3 from = car.position() + along * (2.3f - backM) + right * sideM + glm::vec3(0, 0.8f, 0);
  constexpr LayerMask kWatched = (1u << layers::kTraffic) | (1u << layers::kStopLine);
  RaycastHit hit;
  if (!physics->sphereCast(from, kLookRadiusM, along, kLookMaxM, hit, kWatched, QueryTriggers::Collide))
    return kLookMaxM;
  redLight = hit.collider && hit.collider->gameObject().tag() == "crossLight";
  return hit.distance - backM;
}

// On a highway with lanes to spare, a car held up by a slower one moves to the lane beside
// where the road is freer (the inner one first) and, once past, back to its own.
void AutopilotDriver::choosePassingLane(const Transform& car, float forwardMs, float aheadM, bool redLight,
                                        float dt) {
  laneHeldS_ += dt;
  const city::RoadPoint road = city->roads.nearest(car.position());
  if (!road.valid()) return;
  const city::RoadEdge& edge = city->roads.edge(road.edge);
  const city::RoadProfile& p = edge.profile;
  // Only on the highways, where nothing crosses or merges in at every block.
  const bool open = edge.kind == city::RoadKind::Highway;
  // The planned line runs in the middle lane (lanesPerDir / 2, counted from the centre).
  const int middle = p.lanesPerDir / 2;
  const float w = p.laneWidthM;
  const float lowest = open ? -float(middle) * w : 0;
  const float highest = open ? float(p.lanesPerDir - 1 - middle) * w : 0;
  auto take = [&](float shift) {
    passShiftM_ = shift;
    driver_.setLaneShiftM(shift);
    laneHeldS_ = 0;
  };
  if (passShiftM_ < lowest - 0.1f || passShiftM_ > highest + 0.1f) {
    take(glm::clamp(passShiftM_, lowest, highest));
    return;
  }
  if (redLight || laneHeldS_ < kLaneHoldS) return;
  bool unused = false;
  const bool heldUp = aheadM < std::max(kHeldUpM, forwardMs * kHeldUpS);
  if (heldUp && aheadM > kRoomToPullOutM) {
    for (float side : {-w, w}) {
      const float to = passShiftM_ + side;
      if (to < lowest - 0.1f || to > highest + 0.1f) continue;
      if (roomAheadM(car, unused, side, kAlongsideM) > aheadM + kPassGainM) return take(to);
    }
    return;
  }
  if (std::abs(passShiftM_) < 0.1f) return;
  const float home = passShiftM_ > 0 ? -w : w;
  if (roomAheadM(car, unused, home, kAlongsideM) >= std::max(aheadM, kHeldUpM + kPassGainM))
    take(passShiftM_ + home);
}

// Slows to what stops it short of whatever is ahead; stands on the handbrake (the brake
// pedal would back it up) once it is there. A car that never moves on (wrecked, or stuck
// itself) is waited for only so long; a red light always.
void AutopilotDriver::keepDistance(const Transform& car, float forwardMs, float dt, city::DriveControls& c) {
  bool redLight = false;
  float aheadM = roomAheadM(car, redLight);
  choosePassingLane(car, forwardMs, aheadM, redLight, dt);
  // Half across, it minds both lanes.
  const float acrossM = passShiftM_ - driver_.laneShiftM();
  if (std::abs(acrossM) > 0.3f) {
    bool unused = false;
    aheadM = std::min(aheadM, roomAheadM(car, unused, acrossM, kAlongsideM * 0.5f));
  }
  const float room = std::max(0.0f, aheadM - kFollowGapM);
  const float allowedMs = std::sqrt(2 * kFollowBrakeMs2 * room);
  if (forwardMs <= allowedMs || (!redLight && heldS_ > kPatienceS)) {
    if (forwardMs > kHeldBelowMs) heldS_ = 0;
    return;
  }
  c.throttle = 0;
  c.brake = forwardMs > allowedMs + 1 && forwardMs > kHeldBelowMs ? 1.0f : 0.0f;
  if (forwardMs < kHeldBelowMs + 0.5f && allowedMs < kHeldBelowMs) {
    c.brake = 0;
    c.handbrake = true;
    driver_.holdStill();
    heldS_ += dt;
  }
}

bool AutopilotDriver::runArrived() const {
  GameObject* o = engine().find("GAMEGUI");
  const GameGUI* hud = o ? o->get<GameGUI>() : nullptr;
  return hud && (hud->missionArrived || hud->eventArrived);
}

GameObject* AutopilotDriver::missionGoal() const {
  const int phase = gameState(engine()).missionPreStart;
  if (phase == MissionPhase::Mission) return engine().find("DestZone1");
  if (phase != MissionPhase::Event) return nullptr;
  GameObject* sc = engine().find("GameSC");
  Game* game = sc ? sc->get<Game>() : nullptr;
  return game ? game->DestZoneEvent.get() : nullptr;
}

void AutopilotDriver::fixedUpdate() {
  if (!city) return;
  MainGameState& g = mainGame(engine());
  GameObject* car = engine().find("MainCar");
  if (!car || g.CameraPlayer || g.pauseOn == 1) {
    measured_ = false;
    return;
  }
  // A new car under the wheel (a mission's, or the own one back) or a mission begun or
  // ended: plan afresh from where it stands.
  bool onMission = missionGoal() != nullptr;
  if (car != drivenCar_.get() || onMission != onMission_) {
    drivenCar_ = car;
    onMission_ = onMission;
    planned_ = false;
    reverseS_ = 0;
  }
  // At a run's destination (its zone reached, or the end of its lane) it waits for the
  // delivery to play out.
  if (onMission_ && ((planned_ && driver_.arrived()) || runArrived())) {
    // The brake while it rolls on (the car's brake gives nothing under the handbrake), the
    // handbrake once it stands (there the brake pedal would back it up).
    auto* body = car->get<RigidBody>();
    const bool rolling = body && glm::dot(body->velocity(), car->transform().forward()) > kHeldBelowMs;
    g.accel = false;
    g.brake = rolling;
    g.handbrake = !rolling;
    g.steerside = 0;
    return;
  }
  if (!car->get<ContactProbe>()) car->add<ContactProbe>();
  const Transform& t = car->transform();
  float dt = engine().time().deltaTime();
  auto* body = car->get<RigidBody>();
  float speedMs = body ? glm::length(body->velocity()) : 0;
  measure(*car, speedMs, dt);
  if (reverseS_ > 0) {
    backOut(t, dt);
    return;
  }
  if (planned_ && driver_.stuck()) {
    reverseS_ = kReverseMaxS;
    ++record_.stuck;
    note("stuck", t.position(), speedMs);
    return;
  }
  if (planned_ && driver_.arrived()) {
    ++record_.goalsReached;
    goal_ = (goal_ + 1) % kGoalCount;
  }
  if (!planned_ || driver_.arrived()) plan(t.position(), t.forward());
  if (!planned_) return;
  auto* phys = car->get<CarPhysUpd>();
  driver_.setSteerLockDeg(phys && phys->maxSteerAngle > 0 ? phys->maxSteerAngle : kFallbackLockDeg);
  float forwardMs = body ? glm::dot(body->velocity(), t.forward()) : 0;
  city::DriveControls c = driver_.drive(t.position(), t.forward(), forwardMs, dt);
  keepDistance(t, forwardMs, dt, c);
  g.accel = c.throttle > kPedalOn;
  g.brake = c.brake > kPedalOn;
  g.handbrake = c.handbrake;
  g.steerside = c.steer;
}

}  // namespace dd
