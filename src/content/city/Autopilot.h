#pragma once
// A driver that follows the road network to a goal with the controls a player has. It
// knows nothing of the car: give it the car's pose and speed each step, apply what it
// returns (throttle, brake, handbrake, steer) as the player's input would be applied.
#include <vector>

#include <glm/glm.hpp>

#include "content/city/RoadGraph.h"

namespace dd::city {

// The player's controls: pedals 0..1, steer -1 (full left) .. 1 (full right).
struct DriveControls {
  float throttle = 0;
  float brake = 0;
  bool handbrake = false;
  float steer = 0;
};

// How the driver drives; the defaults are a good player's pace in an arcade car.
struct AutopilotTuning {
  float maxSteerDeg = 32;       // the car's full steering lock
  float wheelbaseM = 2.6f;      // for the pure-pursuit steering geometry
  float lateralAccelMs2 = 9;    // grip it trusts in a corner
  float brakeDecelMs2 = 8;      // braking it plans with
  float lookaheadBaseM = 7;     // steering target distance at rest ...
  float lookaheadPerMs = 0.55f; // ... plus this much per m/s
  float arriveRadiusM = 10;     // at the goal within this distance
  float throttleGain = 0.25f;   // throttle per m/s below the target speed
  float brakeGain = 0.2f;       // brake per m/s above it
  float stuckAfterS = 4;        // no progress for this long while pushing: stuck
};

// Plans on the road graph: centreline route with lane offsets, as a lane polyline.
class RoutePlanner {
 public:
  explicit RoutePlanner(const RoadGraph& roads) : roads_(roads) {}
  // The lane line from the road nearest `from` to the road nearest `to`; barriers below
  // `level` are closed (level < 0: all open). Empty when unreachable.
  std::vector<glm::vec3> plan(const glm::vec3& from, const glm::vec3& to, int level = -1,
                              std::vector<float>* cruiseSpeedsMs = nullptr) const;

 private:
  const RoadGraph& roads_;
};

class Autopilot {
 public:
  explicit Autopilot(AutopilotTuning tuning = {}) : tuning_(tuning) {}

  // A lane line to follow and the cruise speed per point (from RoutePlanner::plan).
  void setPath(std::vector<glm::vec3> lane, std::vector<float> cruiseSpeedsMs);
  // One control step; forward is the car's +z axis in world space.
  DriveControls drive(const glm::vec3& position, const glm::vec3& forward, float speedMs,
                      float dt);

  bool hasPath() const { return lane_.size() >= 2; }
  bool arrived() const { return arrived_; }
  bool stuck() const { return stuckS_ > tuning_.stuckAfterS; }
  float remainingM() const;
  float targetSpeedMs() const { return targetSpeedMs_; }
  const std::vector<glm::vec3>& lane() const { return lane_; }

 private:
  size_t closestIndex(const glm::vec3& p);
  glm::vec3 pointAhead(size_t from, float distanceM) const;
  float safeSpeed(size_t from, float speedMs) const;

  AutopilotTuning tuning_;
  std::vector<glm::vec3> lane_;   // resampled evenly
  std::vector<float> cruise_;     // per lane point
  std::vector<float> along_;      // distance from the start per lane point
  size_t index_ = 0;
  bool arrived_ = false;
  float stuckS_ = 0;
  float targetSpeedMs_ = 0;
};

}  // namespace dd::city
