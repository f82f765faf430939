#include "content/city/Autopilot.h"

#include <algorithm>
#include <cmath>

namespace dd::city {

namespace {

constexpr float kResampleM = 4;   // lane points this far apart
constexpr float kDegPerRad = 57.2957795f;

glm::vec3 flat(glm::vec3 v) { return {v.x, 0, v.z}; }
float yawDeg(const glm::vec3& d) { return std::atan2(d.x, d.z) * kDegPerRad; }
float wrap180(float a) { return std::remainder(a, 360.0f); }

}  // namespace

std::vector<glm::vec3> RoutePlanner::plan(const glm::vec3& from, const glm::vec3& to, int level,
                                          std::vector<float>* cruiseSpeedsMs) const {
  RoadPath path = roads_.route(roads_.nearest(from), roads_.nearest(to), level);
  std::vector<glm::vec3> lane;
  if (!path.found || path.points.size() < 2) return lane;
  const auto& p = path.points;
  for (size_t i = 0; i < p.size(); ++i) {
    glm::vec3 d = flat(p[std::min(i + 1, p.size() - 1)] - p[i == 0 ? 0 : i - 1]);
    if (glm::length(d) < 1e-4f) continue;
    d = glm::normalize(d);
    glm::vec3 right(d.z, 0, -d.x);
    lane.push_back(p[i] + right * path.laneOffsetM[i]);
    if (cruiseSpeedsMs) cruiseSpeedsMs->push_back(path.cruiseSpeedMs[i]);
  }
  // Finish at the goal itself (it may stand beside the road).
  lane.push_back({to.x, p.back().y, to.z});
  if (cruiseSpeedsMs) cruiseSpeedsMs->push_back(cruiseSpeedsMs->empty() ? 10 : cruiseSpeedsMs->back());
  return lane;
}

void Autopilot::setPath(std::vector<glm::vec3> lane, std::vector<float> cruise) {
  lane_.clear();
  cruise_.clear();
  along_.clear();
  index_ = 0;
  arrived_ = false;
  stuckS_ = 0;
  if (lane.size() < 2) return;
  cruise.resize(lane.size(), cruise.empty() ? 15.0f : cruise.back());
  // Even spacing makes curvature a plain angle per step.
  lane_.push_back(lane[0]);
  cruise_.push_back(cruise[0]);
  float carry = 0;
  for (size_t i = 1; i < lane.size(); ++i) {
    glm::vec3 a = lane[i - 1], b = lane[i];
    float seg = glm::distance(a, b);
    float s = kResampleM - carry;
    for (; s <= seg; s += kResampleM) {
      lane_.push_back(glm::mix(a, b, s / seg));
      cruise_.push_back(cruise[i]);
    }
    carry = seg - (s - kResampleM);
  }
  if (glm::distance(lane_.back(), lane.back()) > 0.5f) {
    lane_.push_back(lane.back());
    cruise_.push_back(cruise.back());
  }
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

glm::vec3 Autopilot::pointAhead(size_t from, float distanceM) const {
  float goal = along_[from] + distanceM;
  auto it = std::lower_bound(along_.begin() + long(from), along_.end(), goal);
  return it == along_.end() ? lane_.back() : lane_[size_t(it - along_.begin())];
}

// The fastest speed from which every corner ahead, and the stop at the goal, can still be
// made with the planned braking.
float Autopilot::safeSpeed(size_t from, float speedMs) const {
  float horizon = speedMs * speedMs / (2 * tuning_.brakeDecelMs2) + 60;
  float best = cruise_[from];
  for (size_t j = from + 1; j + 1 < lane_.size(); ++j) {
    float dist = along_[j] - along_[from];
    if (dist > horizon) break;
    glm::vec3 a = flat(lane_[j] - lane_[j - 1]), b = flat(lane_[j + 1] - lane_[j]);
    float turn = std::abs(wrap180(yawDeg(b) - yawDeg(a))) / kDegPerRad;
    float limit = cruise_[j];
    if (turn > 1e-3f) {
      float radius = glm::length(b) / turn;
      limit = std::min(limit, std::sqrt(tuning_.lateralAccelMs2 * radius));
    }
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
  if (glm::distance(flat(position), flat(lane_.back())) < tuning_.arriveRadiusM) {
    arrived_ = true;
    c.brake = 1;
    return c;
  }

  // Steering: pure pursuit toward a point a speed-dependent distance ahead.
  float look = tuning_.lookaheadBaseM + tuning_.lookaheadPerMs * speedMs;
  glm::vec3 target = pointAhead(index_, look);
  glm::vec3 toTarget = flat(target - position);
  float alphaDeg = glm::length(toTarget) > 1e-3f ? wrap180(yawDeg(toTarget) - yawDeg(forward)) : 0;
  float ld = std::max(glm::length(toTarget), 1.0f);
  float wheelDeg = std::atan(2 * tuning_.wheelbaseM * std::sin(alphaDeg / kDegPerRad) / ld) *
                   kDegPerRad;
  // Facing away from the lane: full lock toward it.
  if (std::abs(alphaDeg) > 90) wheelDeg = alphaDeg > 0 ? tuning_.maxSteerDeg : -tuning_.maxSteerDeg;
  c.steer = glm::clamp(wheelDeg / tuning_.maxSteerDeg, -1.0f, 1.0f);

  // Speed: the safe speed ahead, slower while the car points far off its lane.
  targetSpeedMs_ = safeSpeed(index_, speedMs);
  if (std::abs(alphaDeg) > 45) targetSpeedMs_ = std::min(targetSpeedMs_, 9.0f);
  float err = targetSpeedMs_ - speedMs;
  if (err > 0) c.throttle = glm::clamp(0.2f + err * tuning_.throttleGain, 0.0f, 1.0f);
  else if (err < -1.5f) c.brake = glm::clamp(-err * tuning_.brakeGain, 0.0f, 1.0f);
  // A hard swing at speed: the handbrake helps the tail round.
  c.handbrake = std::abs(alphaDeg) > 50 && speedMs > 15;

  stuckS_ = (c.throttle > 0 && speedMs < 0.5f) ? stuckS_ + dt : 0;
  return c;
}

}  // namespace dd::city
