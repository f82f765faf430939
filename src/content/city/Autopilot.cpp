#include "content/city/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/MathUtil.h"

namespace dd::city {

namespace {

constexpr float kResampleM = 4;        // lane points this far apart
constexpr int kRoundingPasses = 3;     // box passes that round the junction corners
constexpr float kRoundingPerRoom = 0.45f;  // box half-width, in points per metre of room
constexpr int kRoundingMaxPoints = 5;  // and never wider than this many points each side
constexpr float kSlowestCornerMs = 6;  // the tightest corner is still taken rolling
constexpr float kNoCap = std::numeric_limits<float>::infinity();
constexpr float kMinSteerSpeedMs = 3;  // below this the yaw-rate feedback stays off
constexpr float kCreepMs = 6;          // below this the car creeps round a corner under power
constexpr float kJunctionHalfM = 14;   // a junction's cap holds this far either side of it
constexpr float kLookFurthestM = 80;   // no steering target lies further ahead than this

// Speed through a junction, by the road the car is on: cross traffic and lights downtown,
// merges only on the ring and the highways. A turn there is slowed by its bend anyway.
struct JunctionRow {
  RoadKind kind;
  float capMs;
};
constexpr JunctionRow kJunctionCaps[] = {
    {RoadKind::Street, 31},        // downtown crossings with lights, about 65 km/h shown
    {RoadKind::Boulevard, 39},     // wide crossings, cross streets still come in
    {RoadKind::Ring, kNoCap},      // the ring's links merge, nothing crosses
    {RoadKind::Highway, kNoCap},   // nor on the highways
    {RoadKind::Link, 44},          // where a link meets the grid
    {RoadKind::PortRoad, 34},      // trucks turning in the port
    {RoadKind::SuburbStreet, 23},  // quiet corners with parked cars
};

float readTable(const std::vector<SpeedRow>& rows, float speedMs) {
  if (rows.empty()) return 0;
  if (speedMs <= rows.front().speedMs) return rows.front().value;
  for (size_t i = 1; i < rows.size(); ++i)
    if (speedMs <= rows[i].speedMs) {
      float t = (speedMs - rows[i - 1].speedMs) / (rows[i].speedMs - rows[i - 1].speedMs);
      return rows[i - 1].value + (rows[i].value - rows[i - 1].value) * t;
    }
  return rows.back().value;
}

glm::vec3 flat(glm::vec3 v) { return {v.x, 0, v.z}; }
float wrap180(float a) { return std::remainder(a, 360.0f); }

// Evenly spaced points along a line, each carrying the value of the segment it lies on;
// even spacing makes curvature a plain angle per step.
std::vector<glm::vec3> resample(const std::vector<glm::vec3>& line, const std::vector<float>& values,
                                std::vector<float>& resampled) {
  std::vector<glm::vec3> out{line[0]};
  resampled.assign(1, values[0]);
  float carry = 0;
  for (size_t i = 1; i < line.size(); ++i) {
    glm::vec3 a = line[i - 1], b = line[i];
    float seg = glm::distance(a, b);
    float s = kResampleM - carry;
    for (; s <= seg; s += kResampleM) {
      out.push_back(glm::mix(a, b, s / seg));
      resampled.push_back(values[i]);
    }
    carry = seg - (s - kResampleM);
  }
  if (glm::distance(out.back(), line.back()) > 0.5f) {
    out.push_back(line.back());
    resampled.push_back(values.back());
  }
  return out;
}

// Rounds the corners of an evenly spaced lane line by averaging each point with its
// neighbours, over fewer of them where the road leaves little room beside the lane (the
// inside kerb of a right turn). The ends stay put.
void roundCorners(std::vector<glm::vec3>& lane, const std::vector<float>& roomM) {
  const long n = long(lane.size());
  std::vector<int> halfWindow(lane.size());
  for (long i = 0; i < n; ++i) {
    float room = roomM[size_t(i)];
    for (long j = std::max(0L, i - 3); j <= std::min(n - 1, i + 3); ++j)
      room = std::min(room, roomM[size_t(j)]);
    halfWindow[size_t(i)] =
        std::clamp(int(std::lround(room * kRoundingPerRoom)), 0, kRoundingMaxPoints);
  }
  for (int pass = 0; pass < kRoundingPasses; ++pass) {
    std::vector<glm::vec3> next = lane;
    for (long i = 1; i + 1 < n; ++i) {
      long w = std::min<long>({halfWindow[size_t(i)], i, n - 1 - i});
      glm::vec3 sum(0);
      for (long j = i - w; j <= i + w; ++j) sum += lane[size_t(j)];
      next[size_t(i)] = sum / float(2 * w + 1);
    }
    lane.swap(next);
  }
}

}  // namespace

RoadPath RoutePlanner::route(const glm::vec3& from, const glm::vec3& to, int level,
                             const glm::vec3* heading) const {
  RoadPoint start = roads_.nearest(from), goal = roads_.nearest(to);
  if (!heading || !start.valid() || !goal.valid()) return roads_.route(start, goal, level);
  // On the way the car points, and never back the way it came at a junction.
  const RoadEdge& e = roads_.edge(start.edge);
  bool towardTo = glm::dot(start.direction, *heading) >= 0;
  RoadPath onward = roads_.routeOnward(start, towardTo ? e.to : e.from, goal, level);
  return onward.found ? onward : roads_.route(start, goal, level);
}

// Room beside the lane on the centreline segment a..b: from the lane to its road's kerb.
// One look-up per centreline segment, not per lane point, keeps re-planning cheap.
float RoutePlanner::roomBesideLane(const glm::vec3& a, const glm::vec3& b, float laneOffsetM) const {
  RoadPoint road = roads_.nearest((a + b) * 0.5f);
  return road.valid() ? std::max(0.0f, roads_.edge(road.edge).halfWidthM() - std::abs(laneOffsetM)) : 0;
}

// The cap through a junction: that of the road driven into it, known by its pace.
float RoutePlanner::junctionCapMs(int node, float cruiseMs) const {
  float cap = kNoCap;
  for (int ei : roads_.node(node).edges) {
    const RoadEdge& e = roads_.edge(ei);
    if (std::abs(e.profile.cruiseSpeedMs - cruiseMs) > 0.01f) continue;
    for (const JunctionRow& row : kJunctionCaps)
      if (row.kind == e.kind) cap = std::min(cap, row.capMs);
  }
  return cap;
}

LanePlan RoutePlanner::planLane(const glm::vec3& from, const glm::vec3& to, int level,
                                const glm::vec3* heading) const {
  LanePlan out;
  RoadPath path = route(from, to, level, heading);
  if (!path.found || path.points.size() < 2) return out;
  std::vector<glm::vec3> offset;
  std::vector<float> cruise, room;
  std::vector<std::pair<glm::vec3, float>> junctions;  // centreline point and its cap
  const auto& p = path.points;
  for (size_t i = 0; i < p.size(); ++i) {
    glm::vec3 d = flat(p[std::min(i + 1, p.size() - 1)] - p[i == 0 ? 0 : i - 1]);
    if (path.junctionNode[i] >= 0)
      junctions.push_back({p[i], junctionCapMs(path.junctionNode[i], path.cruiseSpeedMs[i])});
    if (glm::length(d) < 1e-4f) continue;
    d = glm::normalize(d);
    glm::vec3 right(d.z, 0, -d.x);
    offset.push_back(p[i] + right * path.laneOffsetM[i]);
    cruise.push_back(path.cruiseSpeedMs[i]);
    room.push_back(roomBesideLane(p[i == 0 ? 0 : i - 1], p[std::max<size_t>(i, 1)],
                                  path.laneOffsetM[i]));
  }
  if (offset.size() < 2) return out;
  std::vector<float> roomM;
  out.points = resample(offset, cruise, out.cruiseMs);
  resample(offset, room, roomM);
  roundCorners(out.points, roomM);
  // Finish at the goal itself (it may stand beside the road).
  out.points.push_back({to.x, p.back().y, to.z});
  out.cruiseMs.push_back(out.cruiseMs.back());
  // Each junction caps the lane points that pass within its reach, in route order.
  out.junctionCapMs.assign(out.points.size(), kNoCap);
  size_t searchFrom = 0;
  for (const auto& [centre, cap] : junctions) {
    if (!std::isfinite(cap)) continue;
    size_t first = out.points.size();
    for (size_t i = searchFrom; i < out.points.size(); ++i) {
      bool near = glm::distance(flat(out.points[i]), flat(centre)) < kJunctionHalfM;
      if (near) {
        out.junctionCapMs[i] = std::min(out.junctionCapMs[i], cap);
        first = std::min(first, i);
      } else if (first < out.points.size()) {
        searchFrom = i;
        break;
      }
    }
  }
  return out;
}

std::vector<glm::vec3> RoutePlanner::plan(const glm::vec3& from, const glm::vec3& to, int level,
                                          std::vector<float>* cruiseSpeedsMs,
                                          const glm::vec3* heading) const {
  LanePlan lane = planLane(from, to, level, heading);
  if (cruiseSpeedsMs) *cruiseSpeedsMs = std::move(lane.cruiseMs);
  return std::move(lane.points);
}

void Autopilot::setPath(std::vector<glm::vec3> lane, std::vector<float> cruise) {
  LanePlan plan;
  plan.points = std::move(lane);
  plan.cruiseMs = std::move(cruise);
  setPath(std::move(plan));
}

void Autopilot::setPath(LanePlan plan) {
  lane_.clear();
  cruise_.clear();
  cap_.clear();
  along_.clear();
  index_ = 0;
  arrived_ = false;
  stuckS_ = 0;
  hasLastSide_ = false;
  if (plan.points.size() < 2) return;
  plan.cruiseMs.resize(plan.points.size(), plan.cruiseMs.empty() ? 15.0f : plan.cruiseMs.back());
  plan.junctionCapMs.resize(plan.points.size(), kNoCap);
  lane_ = resample(plan.points, plan.cruiseMs, cruise_);
  resample(plan.points, plan.junctionCapMs, cap_);
  along_.resize(lane_.size(), 0);
  for (size_t i = 1; i < lane_.size(); ++i)
    along_[i] = along_[i - 1] + glm::distance(lane_[i - 1], lane_[i]);
}

float Autopilot::remainingM() const {
  return lane_.empty() ? 0 : along_.back() - along_[index_];
}

size_t Autopilot::closestIndex(const glm::vec3& p) {
  // Search a window ahead of the last index so that a crossing road never steals it.
  size_t lo = index_ > 5 ? index_ - 5 : 0, hi = std::min(lane_.size(), index_ + 80);
  size_t best = index_;
  float bestD = 1e30f;
  for (size_t i = lo; i < hi; ++i) {
    float d = glm::distance(flat(lane_[i]), flat(p));
    if (d < bestD) bestD = d, best = i;
  }
  return best;
}

// Measured to the nearest point on the lane segments either side of the closest lane point.
float Autopilot::sideOfLaneM(const glm::vec3& p) const {
  float side = 0, best = 1e30f;
  for (size_t i = index_ > 0 ? index_ - 1 : 0; i <= index_ && i + 1 < lane_.size(); ++i) {
    glm::vec3 a = flat(lane_[i]), ab = flat(lane_[i + 1]) - a;
    float len2 = glm::dot(ab, ab);
    if (len2 < 1e-6f) continue;
    float t = glm::clamp(glm::dot(flat(p) - a, ab) / len2, 0.0f, 1.0f);
    glm::vec3 toCar = flat(p) - (a + ab * t);
    float d = glm::length(toCar);
    if (d >= best) continue;
    best = d;
    glm::vec3 right(ab.z, 0, -ab.x);
    side = glm::dot(toCar, right) / std::sqrt(len2);
  }
  return side;
}

glm::vec3 Autopilot::laneDirection() const {
  if (lane_.size() < 2) return {0, 0, 1};
  size_t i = std::min(index_, lane_.size() - 2);
  glm::vec3 d = flat(lane_[i + 1] - lane_[i]);
  return glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec3(0, 0, 1);
}

float Autopilot::toJunctionM(float withinM) const {
  for (size_t i = index_; i < lane_.size() && along_[i] - along_[index_] < withinM; ++i)
    if (std::isfinite(cap_[i])) return along_[i] - along_[index_];
  return withinM;
}

std::vector<glm::vec3> Autopilot::lineAhead(float distanceM, float stepM, float shift) const {
  std::vector<glm::vec3> out;
  if (lane_.size() < 2) return out;
  float next = along_[index_];
  for (size_t i = index_; i + 1 < lane_.size(); ++i) {
    if (along_[i] < next) continue;
    glm::vec3 d = flat(lane_[i + 1] - lane_[i]);
    if (glm::length(d) < 1e-4f) continue;
    d = glm::normalize(d);
    out.push_back(lane_[i] + glm::vec3(d.z, 0, -d.x) * shift);
    if (along_[i] - along_[index_] >= distanceM) return out;
    next = along_[i] + stepM;
  }
  out.push_back(lane_.back());
  return out;
}

// The lane's right-hand side at the lane point nearest p ahead of the car (flat, unit).
glm::vec3 Autopilot::rightOfLaneNear(const glm::vec3& p) const {
  size_t best = index_;
  float bestD = 1e30f;
  for (size_t i = index_; i + 1 < lane_.size() && along_[i] - along_[index_] < kLookFurthestM; ++i) {
    float d = glm::distance(flat(lane_[i]), flat(p));
    if (d < bestD) bestD = d, best = i;
  }
  if (best + 1 >= lane_.size()) best = lane_.size() - 2;
  glm::vec3 d = flat(lane_[best + 1] - lane_[best]);
  if (glm::length(d) < 1e-4f) return {1, 0, 0};
  d = glm::normalize(d);
  return {d.z, 0, -d.x};
}

glm::vec3 Autopilot::pointAhead(size_t from, float distanceM) const {
  float goal = along_[from] + distanceM;
  auto it = std::lower_bound(along_.begin() + long(from), along_.end(), goal);
  return it == along_.end() ? lane_.back() : lane_[size_t(it - along_.begin())];
}

// The pursuit distance: speed-dependent, but short of any bend in the lane ahead so that
// the target never lies across the inside corner.
float Autopilot::lookaheadM(size_t from, float speedMs) const {
  float v = std::max(0.0f, speedMs);
  float look = tuning_.lookaheadBaseM + tuning_.lookaheadPerMs * v;
  if (from + 1 >= lane_.size()) return look;
  float startYaw = yawOf(flat(lane_[from + 1] - lane_[from]));
  for (size_t j = from + 1; j + 1 < lane_.size(); ++j) {
    float dist = along_[j] - along_[from];
    if (dist >= look) break;
    float bend = std::abs(wrap180(yawOf(flat(lane_[j + 1] - lane_[j])) - startYaw));
    if (bend > tuning_.lookaheadBendDeg) return std::max(tuning_.lookaheadMinM, dist);
  }
  return look;
}

// How fast the car turns, from its heading now and at the last step.
float Autopilot::yawRateDegS(const glm::vec3& forward, float dt) {
  glm::vec3 last = lastForward_;
  lastForward_ = flat(forward);
  if (glm::length(last) < 1e-3f || dt <= 0) return 0;
  return wrap180(yawOf(flat(forward)) - yawOf(last)) / dt;
}

// The slowest of a road's pace, a bend's grip and a junction's cap at a lane point.
float Autopilot::cornerLimitMs(size_t j) const {
  float limit = std::min({cruise_[j] * tuning_.cruiseScale, tuning_.topSpeedMs, cap_[j]});
  glm::vec3 a = flat(lane_[j] - lane_[j - 1]), b = flat(lane_[j + 1] - lane_[j]);
  float turn = std::abs(wrap180(yawOf(b) - yawOf(a))) / kDegPerRad;
  if (turn < 1e-3f) return limit;
  float radius = glm::length(b) / turn;
  // The grip depends on the speed it allows: two rounds settle it.
  float speed = limit;
  for (int round = 0; round < 2; ++round)
    speed = std::min(limit, std::sqrt(readTable(tuning_.cornerGripMs2, speed) * radius));
  return std::max(kSlowestCornerMs, speed);
}

// The fastest speed from which every corner ahead, and the stop at the goal, can still be
// made with the planned braking.
float Autopilot::safeSpeed(size_t from, float speedMs) const {
  float horizon = speedMs * speedMs / (2 * tuning_.brakeDecelMs2) + 60;
  float best = std::min({cruise_[from] * tuning_.cruiseScale, tuning_.topSpeedMs, cap_[from]});
  for (size_t j = from + 1; j + 1 < lane_.size(); ++j) {
    float dist = along_[j] - along_[from];
    if (dist > horizon) break;
    float limit = cornerLimitMs(j);
    best = std::min(best, std::sqrt(limit * limit + 2 * tuning_.brakeDecelMs2 * dist));
  }
  float toGoal = along_.back() - along_[from];
  return std::min(best, std::sqrt(2 * tuning_.brakeDecelMs2 * std::max(0.0f, toGoal - 4)));
}

DriveControls Autopilot::drive(const glm::vec3& position, const glm::vec3& forward,
                               float speedMs, float dt) {
  DriveControls c;
  if (!hasPath() || arrived_) {
    c.brake = 1;
    return c;
  }
  index_ = closestIndex(position);
  float yawRate = yawRateDegS(forward, dt);
  float shiftStep = tuning_.laneChangeMs * dt;
  shiftM_ += glm::clamp(wantedShiftM_ - shiftM_, -shiftStep, shiftStep);
  float sideM = sideOfLaneM(position) - shiftM_;
  offLaneM_ = std::abs(sideM);
  if (glm::distance(flat(position), flat(lane_.back())) < tuning_.arriveRadiusM) {
    arrived_ = true;
    c.brake = 1;
    return c;
  }

  // Steering: pure pursuit toward a point a speed-dependent distance ahead.
  glm::vec3 target = pointAhead(index_, lookaheadM(index_, speedMs));
  if (shiftM_ != 0) target += rightOfLaneNear(target) * shiftM_;
  glm::vec3 toTarget = flat(target - position);
  float alphaDeg = glm::length(toTarget) > 1e-3f ? wrap180(yawOf(toTarget) - yawOf(forward)) : 0;
  float ld = std::max(glm::length(toTarget), 1.0f);
  float wheelDeg = std::atan(2 * tuning_.wheelbaseM * std::sin(alphaDeg / kDegPerRad) / ld) *
                   kDegPerRad;
  // Back toward the lane line, damped by how fast the car drifts off it.
  float sideRateMs = hasLastSide_ && dt > 0 ? (sideM - lastSideM_) / dt : 0;
  lastSideM_ = sideM;
  hasLastSide_ = true;
  if (speedMs > kMinSteerSpeedMs)
    wheelDeg -= tuning_.laneOffsetDegPerM * sideM + tuning_.laneDriftDegPerMs * sideRateMs;
  // Yaw-rate feedback: the wheel that would give the car's present yaw on a car that grips
  // fully, against the wheel asked for. The car turns less than that at speed (more lock),
  // and a tail stepping out turns it more (less lock), which damps the swing out of a corner.
  // Eased in over a short time, as the yaw answers the wheel a step late and a full-grip car
  // would otherwise swing from lock to lock.
  float correctionDeg = 0;
  if (speedMs > kMinSteerSpeedMs) {
    float yawWheelDeg = std::atan(tuning_.wheelbaseM * yawRate / kDegPerRad / speedMs) * kDegPerRad;
    correctionDeg = tuning_.yawRateGain * (wheelDeg - yawWheelDeg);
  }
  yawCorrectionDeg_ += (correctionDeg - yawCorrectionDeg_) * std::min(1.0f, dt / tuning_.yawRateEaseS);
  wheelDeg += yawCorrectionDeg_;
  // Facing away from the lane: full lock toward it.
  float facingDeg = glm::length(toTarget) > 1e-3f ? wrap180(yawOf(toTarget) - yawOf(forward)) : 0;
  if (std::abs(facingDeg) > 90) wheelDeg = facingDeg > 0 ? tuning_.steerLockDeg : -tuning_.steerLockDeg;
  c.steer = glm::clamp(wheelDeg / std::max(tuning_.steerLockDeg, 1.0f), -1.0f, 1.0f);

  // Speed: the safe speed ahead, slower while the car points far off its lane.
  targetSpeedMs_ = safeSpeed(index_, speedMs);
  if (std::abs(facingDeg) > 45) targetSpeedMs_ = std::min(targetSpeedMs_, 9.0f);
  // Rolling backward while the lane lies ahead: throttle, never the brake (it reverses).
  float err = targetSpeedMs_ - speedMs;
  if (err > 0) c.throttle = glm::clamp(0.2f + err * tuning_.throttleGain, 0.0f, 1.0f);
  else if (err < -tuning_.brakeSlackMs && speedMs > 0) c.brake = glm::clamp(-err * tuning_.brakeGain, 0.0f, 1.0f);
  // Out of a slow corner, power waits until the wheel unwinds: it would break the rear loose.
  if (std::abs(c.steer) > tuning_.exitThrottleSteer && speedMs > kCreepMs &&
      speedMs < tuning_.exitThrottleBelowMs)
    c.throttle = 0;
  // A hard swing at speed: the handbrake helps the tail round.
  c.handbrake = std::abs(facingDeg) > 50 && speedMs > 15;

  stuckS_ = (c.throttle > 0 && std::abs(speedMs) < 0.5f) ? stuckS_ + dt : 0;
  return c;
}

}  // namespace dd::city
