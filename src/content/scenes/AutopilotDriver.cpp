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
constexpr LayerMask kCars = 1u << layers::kTraffic;  // traffic, parked and enemy cars
constexpr LayerMask kStopLines = 1u << layers::kStopLine;
constexpr int kGoalCount = 3;  // the two mission destinations, then the spawn
constexpr float kShownKmhPerMs = kShownSpeedPerUnit / kShownPerKmh;
constexpr float kFallbackLockDeg = 32;  // a car without its physics: a plain lock
constexpr float kContactFreshS = 0.1f;  // a contact this recent is what the crash hit

// The record's names of the road kinds, in city::RoadKind's order.
constexpr const char* kRoadKindNames[AutopilotDriver::kRoadKinds] = {
    "street", "boulevard", "ring", "highway", "link", "port", "suburb"};

float round1(double v) { return float(std::round(v * 10) / 10); }
glm::vec3 flat(glm::vec3 v) { return {v.x, 0, v.z}; }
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
                         {"hit", i.hit},
                         {"road", i.roadKind < kRoadKinds ? kRoadKindNames[i.roadKind] : "none"}});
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
    clearLaneChoice();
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
  clearLaneChoice();
  planned_ = true;
}

void AutopilotDriver::note(std::string kind, const glm::vec3& position, float speedMs, std::string hit) {
  if (record_.incidents.size() >= kIncidentsKept) return;
  city::RoadPoint road = city->roads.nearest(position);
  const size_t roadKind = road.valid() ? size_t(city->roads.edge(road.edge).kind) : kRoadKinds;
  record_.incidents.push_back({std::move(kind), record_.seconds, position, speedMs, std::move(hit), roadKind});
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

// Free road ahead in a lane, `lineShiftM` right of the lane line, from beside the car's
// nose as far as stopping from the present speed needs (and a margin): the nearest car and
// its speed along the lane, or the stop line of a red light.
AutopilotDriver::Ahead AutopilotDriver::lookAhead(const Transform& car, float speedMs, float lineShiftM,
                                                   float backM, bool lightsOnly) const {
  Ahead out;
  const PhysicsWorld* physics = engine().system<PhysicsWorld>();
  if (!physics) return out;
  glm::vec3 along = driver_.laneDirection();
  if (glm::dot(along, car.forward()) < 0.5f) along = car.forward();
  const glm::vec3 right(along.z, 0, -along.x);
  const glm::vec3 up(0, kLookHeightM, 0);
  const float v = std::max(0.0f, speedMs);
  const float reachM =
      std::clamp(v * v / (2 * kFollowBrakeMs2) + kFollowGapM + kLookMarginM, kLookMinM, kLookMaxM);
  // From the nose (or beside it, `backM` behind) along the lane's bends, piece by piece.
  glm::vec3 from = car.position() + along * (kNoseM - backM) + right * (lineShiftM - driver_.sideOfLineM()) + up;
  float travelled = -backM;
  for (const glm::vec3& point : driver_.lineAhead(reachM, kLookStepM, lineShiftM)) {
    glm::vec3 to = point + up;
    glm::vec3 d = to - from;
    float length = glm::length(d);
    if (length < kLookStepM * 0.5f) continue;
    if (glm::dot(d, along) < 0) continue;  // behind the nose
    const LayerMask watched = lightsOnly ? kStopLines : kStopLines | kCars;
    RaycastHit hit;
    if (physics->sphereCast(from, kLookRadiusM, d / length, length, hit, watched, QueryTriggers::Collide)) {
      out.redLight = hit.collider && hit.collider->gameObject().tag() == "crossLight";
      out.roomM = std::max(0.0f, travelled + hit.distance);
      if (const RigidBody* body = hit.collider && !out.redLight ? hit.collider->attachedRigidbody() : nullptr) {
        out.speedMs = std::max(0.0f, glm::dot(body->velocity(), d / length));
        out.facing = glm::dot(hit.collider->transform().forward(), d / length) < kFacingDot;
      }
      return out;
    }
    travelled += length;
    from = to;
    if (travelled > reachM) break;
  }
  return out;
}

// Free road straight out from the nose (`way` 1) or the tail (-1) as far as `lookM`, or
// `noneM` with no car there.
float AutopilotDriver::roomStraightM(const Transform& car, float way, float lookM, float noneM) const {
  const PhysicsWorld* physics = engine().system<PhysicsWorld>();
  RaycastHit hit;
  const glm::vec3 out = car.forward() * way;
  const glm::vec3 from = car.position() + out * kNoseM + glm::vec3(0, kLookHeightM, 0);
  if (!physics || !physics->sphereCast(from, kLookRadiusM, out, lookM, hit, kCars)) return noneM;
  return hit.distance;
}

float AutopilotDriver::roomBehindM(const Transform& car) const {
  return roomStraightM(car, -1, kClearBehindM, kClearBehindM);
}

// What the nose points at (turning out round a car).
float AutopilotDriver::roomBeforeNoseM(const Transform& car) const {
  return roomStraightM(car, 1, kTurnOutLookM, kClearM);
}

void AutopilotDriver::clearLaneChoice() {
  passShiftM_ = 0;
  goRoundS_ = 0;
  backUpS_ = 0;
  backUpToM_ = kTurnOutRoomM;
}

void AutopilotDriver::takeLane(float shiftM) {
  passShiftM_ = shiftM;
  driver_.setLaneShiftM(shiftM);
  laneHeldS_ = 0;
}

// On a road with lanes to spare, a car held up by a slower one moves to the lane beside
// where the road is freer (the inner one first) and, once past, back to its own. Round a
// car that held it still, it comes back once its own lane is clear beside it.
void AutopilotDriver::choosePassingLane(const Transform& car, float forwardMs, const Ahead& ahead, float dt) {
  laneHeldS_ += dt;
  goRoundS_ = std::max(0.0f, goRoundS_ - dt);
  const city::RoadPoint road = city->roads.nearest(car.position());
  if (!road.valid()) return;
  const city::RoadEdge& edge = city->roads.edge(road.edge);
  const city::RoadProfile& p = edge.profile;
  // On a road with lanes to spare, clear of the next crossing (where cars turn across).
  const bool open = p.lanesPerDir > 1 && driver_.toJunctionM(kPassClearOfJunctionM) >= kPassClearOfJunctionM;
  // The planned line runs in the middle lane (lanesPerDir / 2, counted from the centre).
  const int middle = p.lanesPerDir / 2;
  const float w = p.laneWidthM;
  const float lowest = open ? -float(middle) * w : 0;
  const float highest = open ? float(p.lanesPerDir - 1 - middle) * w : 0;
  if (passShiftM_ < lowest - 0.1f || passShiftM_ > highest + 0.1f) {
    if (goRoundS_ > 0) return;
    const float home = glm::clamp(passShiftM_, lowest, highest);
    // Back in only where its own lane is clear alongside and ahead.
    if (lookAhead(car, forwardMs, home, kAlongsideM).roomM > kRoomToPullOutM) takeLane(home);
    return;
  }
  if (ahead.redLight || laneHeldS_ < kLaneHoldS) return;
  // Held up by a slower car; one that stands is gone round once it is plain it stays.
  const bool heldUp = ahead.roomM < std::max(kHeldUpM, forwardMs * kHeldUpS);
  if (heldUp && ahead.roomM > kRoomToPullOutM && ahead.speedMs > kMovingMs) {
    for (float side : {-w, w}) {
      const float to = passShiftM_ + side;
      if (to < lowest - 0.1f || to > highest + 0.1f) continue;
      if (lookAhead(car, forwardMs, to, kAlongsideM).roomM > ahead.roomM + kPassGainM) return takeLane(to);
    }
    return;
  }
  if (std::abs(passShiftM_) < 0.1f) return;
  const float home = passShiftM_ + (passShiftM_ > 0 ? -w : w);
  if (lookAhead(car, forwardMs, home, kAlongsideM).roomM >= std::max(ahead.roomM, kHeldUpM + kPassGainM))
    takeLane(home);
}

// Held still behind a car that does not move on: into a lane beside it that is freer, the
// same way's first, on a street with one lane each way the oncoming one while it is clear.
bool AutopilotDriver::goRound(const Transform& car, const Ahead& ahead) {
  const city::RoadPoint road = city->roads.nearest(car.position());
  if (!road.valid()) return false;
  const city::RoadProfile& p = city->roads.edge(road.edge).profile;
  const float w = p.laneWidthM;
  // The lane it stands in (0: beside the centre line), whatever lane it last meant to take.
  const float standsM = std::round(driver_.sideOfLineM() / w) * w;
  const int lane = p.lanesPerDir / 2 + int(std::lround(standsM / w));
  const int innermost = p.lanesPerDir == 1 ? -1 : 0;
  for (int side : {-1, 1}) {
    if (lane + side < innermost || lane + side > p.lanesPerDir - 1) continue;
    const bool oncoming = lane + side < 0;
    const float to = standsM + float(side) * w;
    const float freeM = lookAhead(car, 0, to, kAlongsideM).roomM;
    if (freeM < (oncoming ? kOncomingClearM : ahead.roomM + kPassGainM)) continue;
    takeLane(to);
    goRoundS_ = kGoRoundS;
    backUpS_ = roomBeforeNoseM(car) < kTurnOutRoomM && roomBehindM(car) > kBackUpStopM ? kBackUpS : 0;
    backUpToM_ = kTurnOutRoomM;
    return true;
  }
  return false;
}

// Backs up out of the sight of the car ahead, while the road behind leaves room.
bool AutopilotDriver::backOff(const Transform& car) {
  if (roomBeforeNoseM(car) >= kBackOffM || roomBehindM(car) < kBackUpStopM) return false;
  backUpS_ = kBackUpS;
  backUpToM_ = kBackOffM;
  return true;
}

// Where another car and this one come closest if both hold their velocity: soon and near
// enough, it brakes to arrive short of where that car will be.
float AutopilotDriver::crossingLimitMs(const Transform& car, const glm::vec3& velocity) const {
  const glm::vec3 at = flat(car.position()), v = flat(velocity), forward = flat(car.forward());
  float limit = kClearM;
  for (const char* tag : {"collisionTraf", "enemyCar"})
    for (GameObject* other : engine().findAllWithTag(tag)) {
      const RigidBody* body = other->getInParent<RigidBody>();
      if (!body || !other->activeInHierarchy()) continue;
      const glm::vec3 r = flat(other->transform().position()) - at, u = flat(body->velocity());
      if (glm::dot(r, forward) <= 0 || glm::length(r) > kCrossingWithinM) continue;  // behind
      if (glm::length(u) < kMovingMs) continue;  // one standing in its way is in the sweep ahead
      if (glm::dot(glm::normalize(u), forward) < -0.7f) continue;  // oncoming
      const glm::vec3 w = u - v;
      const float w2 = glm::dot(w, w);
      if (w2 < 1e-3f) continue;
      const float t = -glm::dot(r, w) / w2;
      if (t <= 0 || t > kCrossingAheadS || glm::length(r + w * t) > kCrossingM) continue;
      const float there = glm::dot(r + u * t, forward) - kFollowGapM - kNoseM;
      limit = std::min(limit, std::sqrt(2 * kFollowBrakeMs2 * std::max(0.0f, there)));
    }
  return limit;
}

// Slows to what stops it short of whatever is ahead, should that stop as hard as it can
// itself; stands on the handbrake (the brake pedal would back it up) once it is there. A car
// that never moves on (wrecked, held itself) is waited for only so long, then passed in a
// lane beside while one is free; a red light is waited for always.
void AutopilotDriver::keepDistance(const Transform& car, float forwardMs, float dt, city::DriveControls& c) {
  if (backUpS_ > 0) {  // room to turn out past the one ahead, as far as the road behind leaves
    backUpS_ -= dt;
    c = {};
    c.brake = 1;
    driver_.holdStill();
    if (roomBeforeNoseM(car) >= backUpToM_ || roomBehindM(car) < kBackUpStopM) backUpS_ = 0;
    return;
  }
  // In the lane where the car stands; on its way across to another it minds both, and
  // turning out round a car that stands, the lane it goes to and what its nose points at.
  const float standsM = driver_.sideOfLineM();
  Ahead ahead = lookAhead(car, forwardMs, standsM);
  choosePassingLane(car, forwardMs, ahead, dt);
  float noseRoomM = kClearM;
  if (std::abs(passShiftM_ - standsM) > kAcrossM) {
    Ahead beside = lookAhead(car, forwardMs, passShiftM_, kAlongsideM * 0.5f);
    if (goRoundS_ > 0) {
      ahead = beside;
      noseRoomM = roomBeforeNoseM(car);
      // Full lock out of the lane while the nose still points at the car it goes round.
      if (noseRoomM < kClearM) c.steer = passShiftM_ > standsM ? 1.0f : -1.0f;
    } else if (beside.roomM < ahead.roomM) {
      ahead = beside;
    }
  }
  // Closer than the gap (a car cut in, or one beside leans into the lane) it drops back.
  // Behind a car it stands further back than at a line: room to turn out should it not go on.
  const float gapM = ahead.redLight ? kFollowGapM : kCarGapM;
  float allowedMs = ahead.roomM >= gapM
                        ? std::sqrt(2 * kFollowBrakeMs2 * (ahead.roomM - gapM) + ahead.speedMs * ahead.speedMs)
                        : ahead.speedMs * ahead.roomM / gapM;
  allowedMs = std::min(allowedMs, std::sqrt(2 * kFollowBrakeMs2 * std::max(0.0f, noseRoomM - kTurnOutGapM)));
  // Slowly until it is clear of the lane of the car it goes round (its tail swings in).
  if (goRoundS_ > 0 && std::abs(passShiftM_ - standsM) > kTurnedOutM) allowedMs = std::min(allowedMs, kTurnOutMs);
  // A car about to cross its way is waited for like a light.
  const RigidBody* body = drivenCar_ ? drivenCar_->get<RigidBody>() : nullptr;
  const float crossingMs = body ? crossingLimitMs(car, body->velocity()) : kClearM;
  if (crossingMs < allowedMs) allowedMs = crossingMs, ahead.redLight = true;
  // Standing in a queue at a red light it waits as for the light: the time at red does not
  // count (a light's green is shorter than its patience).
  const bool queued =
      heldS_ > 0 && !ahead.redLight && lookAhead(car, 0, standsM, 0, true).roomM < ahead.roomM + kQueueM;
  const bool outOfPatience = !ahead.redLight && !queued && heldS_ > kPatienceS;
  if (outOfPatience && !heldCounted_) {  // standing there is as good as stuck
    heldCounted_ = true;
    ++record_.stuck;
    note("held", car.position(), forwardMs);
  }
  if (forwardMs <= allowedMs) {
    if (forwardMs > kHeldBelowMs) heldS_ = 0, heldCounted_ = false;
    return;
  }
  // Out of patience it goes round; with no lane free yet it waits on and looks again shortly.
  // A car that faces it (turning round in its way) waits for it, as traffic stands for the
  // player: first it backs off out of that car's sight.
  if (outOfPatience) heldS_ = (ahead.facing && backOff(car)) || goRound(car, ahead) ? 0 : kPatienceS - kLookAgainS;
  c.throttle = 0;
  c.brake = forwardMs > allowedMs + 1 && forwardMs > kHeldBelowMs ? 1.0f : 0.0f;
  if (forwardMs < kHeldBelowMs + 0.5f && allowedMs < kHeldBelowMs) {
    c.brake = 0;
    c.handbrake = true;
    driver_.holdStill();
    if (!queued) heldS_ += dt;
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
    measured_ = false;  // the last position was the other car's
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
