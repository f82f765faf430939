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

// One row of a speed-indexed table; rows in rising speed, read with linear blending.
struct SpeedRow {
  float speedMs;
  float value;
};

// How the driver drives; the defaults are a good player's pace in the game's cars, measured
// on the starter coupe in the city.
struct AutopilotTuning {
  float steerLockDeg = 32;       // the car's steering lock now (it falls with speed)
  float wheelbaseM = 2.6f;       // for the steering geometry
  // Grip it trusts in a corner, by speed: under power below 60 m/s the car holds about 15;
  // above that its tyres let go at once in a slide, so it asks for less.
  std::vector<SpeedRow> cornerGripMs2 = {{0, 11}, {40, 11}, {60, 9}, {80, 6}};
  float brakeDecelMs2 = 14;      // braking it plans with (the brake gives far more), so that
                                 // the car is slow before it turns in, not while turning
  float lookaheadBaseM = 8;      // steering target distance at rest ...
  float lookaheadPerMs = 0.6f;   // ... plus this much per m/s
  float lookaheadMinM = 6;       // but no nearer than this ...
  float lookaheadBendDeg = 20;   // ... when the lane bends more than this before it: a far
                                 // target across a bend cuts the inside kerb
  float laneOffsetDegPerM = 0.1f; // wheel toward the lane per metre beside it: the car runs
                                 // a little wide of the pursuit line in long bends
  float laneDriftDegPerMs = 1;   // wheel against drifting sideways off the lane, per m/s: the
                                 // damping that stops the swing across the road out of a turn
                                 // and on the highway's S-bends
  float yawRateGain = 2;         // wheel added per degree of wheel the car's yaw falls short
                                 // of (it understeers at speed) or taken off past it (a swing)
  float yawRateEaseS = 0.1f;     // that correction follows over about this long
  float arriveRadiusM = 10;      // at the goal within this distance
  float cruiseScale = 1.7f;      // straights at this much above a road's everyday pace
  float topSpeedMs = 72;         // never above this (150 km/h shown, where near misses start to
                                 // pay); faster, it runs wide of the highway's long S-bends
  float throttleGain = 0.25f;    // throttle per m/s below the target speed
  float brakeGain = 0.2f;        // brake per m/s above it
  float exitThrottleSteer = 0.8f;  // no throttle while the wheel is turned further than this
  float exitThrottleBelowMs = 20;  // ... below this speed, where power breaks the rear loose
  float brakeSlackMs = 1;        // over the target by less than this: coast, no brake
  float stuckAfterS = 2;         // no progress for this long while pushing: stuck
  float laneChangeMs = 2.5f;     // sideways pace of a lane change
};

// A lane line to follow: evenly spaced points, each with the road's everyday pace and the
// speed cap of a junction it crosses (infinite elsewhere).
struct LanePlan {
  std::vector<glm::vec3> points;
  std::vector<float> cruiseMs;
  std::vector<float> junctionCapMs;
};

// Plans on the road graph: centreline route with lane offsets, as a lane polyline evenly
// spaced and rounded at the junctions as far as the road's width leaves room.
class RoutePlanner {
 public:
  explicit RoutePlanner(const RoadGraph& roads) : roads_(roads) {}
  // The lane line from the road nearest `from` to the road nearest `to`; barriers below
  // `level` are closed (level < 0: all open). Empty when unreachable. With a heading, the
  // route first follows the road that way to its next junction.
  LanePlan planLane(const glm::vec3& from, const glm::vec3& to, int level = -1,
                    const glm::vec3* heading = nullptr) const;
  // The same line alone, with the cruise speeds when asked for.
  std::vector<glm::vec3> plan(const glm::vec3& from, const glm::vec3& to, int level = -1,
                              std::vector<float>* cruiseSpeedsMs = nullptr,
                              const glm::vec3* heading = nullptr) const;

 private:
  RoadPath route(const glm::vec3& from, const glm::vec3& to, int level,
                 const glm::vec3* heading) const;
  float roomBesideLane(const glm::vec3& a, const glm::vec3& b, float laneOffsetM) const;
  float junctionCapMs(int node, float cruiseMs) const;
  const RoadGraph& roads_;
};

class Autopilot {
 public:
  explicit Autopilot(AutopilotTuning tuning = {}) : tuning_(std::move(tuning)) {}

  void setPath(LanePlan plan);
  // A lane line to follow and the cruise speed per point (from RoutePlanner::plan).
  void setPath(std::vector<glm::vec3> lane, std::vector<float> cruiseSpeedsMs);
  // The car's steering lock at its present speed: a full steer turns the wheels this far.
  void setSteerLockDeg(float deg) { tuning_.steerLockDeg = deg; }
  // One control step; forward is the car's +z axis in world space, speedMs its speed
  // along it (negative while rolling backward).
  DriveControls drive(const glm::vec3& position, const glm::vec3& forward, float speedMs,
                      float dt);

  bool hasPath() const { return lane_.size() >= 2; }
  bool arrived() const { return arrived_; }
  bool stuck() const { return stuckS_ > tuning_.stuckAfterS; }
  // Standing still on purpose (behind a car, at a red light) is not being stuck.
  void holdStill() { stuckS_ = 0; }
  // Follows the lane line this far to its right (negative: left), as when passing a slower
  // car in the next lane; the car eases across at the tuning's pace.
  void setLaneShiftM(float m) { wantedShiftM_ = m; }
  float laneShiftM() const { return shiftM_; }
  float remainingM() const;
  float targetSpeedMs() const { return targetSpeedMs_; }
  // How far the car was beside its lane line at the last step.
  float offLaneM() const { return offLaneM_; }
  const std::vector<glm::vec3>& lane() const { return lane_; }
  // The lane's direction at the point nearest the car (flat, unit).
  glm::vec3 laneDirection() const;
  // How far right of the lane line the car stood at the last step (a lane shift not taken
  // off: a car settled in the lane beside stands a lane's width off).
  float sideOfLineM() const { return lastSideM_ + shiftM_; }
  // How far along the lane the next junction with a speed cap lies (a crossing, not a merge),
  // looking no further than `withinM` (returned when there is none that near).
  float toJunctionM(float withinM) const;
  // Points along the lane ahead of the car, `shiftM` right of the lane line, about `stepM`
  // apart and as far as `distanceM`.
  std::vector<glm::vec3> lineAhead(float distanceM, float stepM, float shiftM) const;

 private:
  size_t closestIndex(const glm::vec3& p);
  // How far the car stands beside its lane line (+ right of it).
  float sideOfLaneM(const glm::vec3& p) const;
  glm::vec3 pointAhead(size_t from, float distanceM) const;
  glm::vec3 rightOfLaneNear(const glm::vec3& p) const;
  float cornerLimitMs(size_t j) const;
  float safeSpeed(size_t from, float speedMs) const;
  float yawRateDegS(const glm::vec3& forward, float dt);
  float lookaheadM(size_t from, float speedMs) const;

  AutopilotTuning tuning_;
  std::vector<glm::vec3> lane_;   // resampled evenly
  std::vector<float> cruise_;     // per lane point
  std::vector<float> cap_;        // per lane point: a junction's speed cap
  std::vector<float> along_;      // distance from the start per lane point
  size_t index_ = 0;
  bool arrived_ = false;
  float stuckS_ = 0;
  float targetSpeedMs_ = 0;
  float offLaneM_ = 0;
  glm::vec3 lastForward_{0};    // zero until the first step
  float yawCorrectionDeg_ = 0;  // wheel added by the yaw-rate feedback
  float lastSideM_ = 0;         // beside the lane at the last step (+ right of it)
  bool hasLastSide_ = false;
  float wantedShiftM_ = 0;      // beside the lane line, + right
  float shiftM_ = 0;            // where the car is headed across to now
};

}  // namespace dd::city
