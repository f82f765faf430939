// The autopilot drives a simple kinematic car across the city: it must arrive, stay on its
// lane and keep a good player's pace.
#include <gtest/gtest.h>

#include <cmath>

#include "content/city/Autopilot.h"
#include "content/city/CityData.h"

using namespace dd::city;

namespace {

// A bicycle-model car that obeys the controls: enough to judge the driver, not the car.
struct ToyCar {
  glm::vec3 position{0};
  float yawDeg = 0;
  float speedMs = 0;

  glm::vec3 forward() const {
    float a = yawDeg / 57.2958f;
    return {std::sin(a), 0, std::cos(a)};
  }
  void step(const DriveControls& c, float dt) {
    float accel = c.throttle * 7.0f - c.brake * 11.0f - 0.0006f * speedMs * speedMs;
    speedMs = std::max(0.0f, speedMs + accel * dt);
    float wheel = c.steer * 32 / 57.2958f;
    yawDeg += speedMs / 2.6f * std::tan(wheel) * dt * 57.2958f;
    position += forward() * speedMs * dt;
  }
};

struct DriveResult {
  bool arrived = false;
  float seconds = 0;
  float worstOffLaneM = 0;
  float pathM = 0;
};

DriveResult driveFromTo(const CityData& city, glm::vec3 from, float yawDeg, glm::vec3 to) {
  RoutePlanner planner(city.roads);
  std::vector<float> cruise;
  std::vector<glm::vec3> lane = planner.plan(from, to, 1, &cruise);
  Autopilot pilot;
  pilot.setPath(lane, cruise);
  DriveResult r;
  r.pathM = pilot.remainingM();
  ToyCar car{from, yawDeg, 0};
  const float dt = 1.0f / 60;
  for (int step = 0; step < 60 * 1200 && !pilot.arrived(); ++step) {
    car.step(pilot.drive(car.position, car.forward(), car.speedMs, dt), dt);
    r.seconds += dt;
    // Distance to the lane line (after the first turn-around).
    if (r.seconds > 10 && step % 30 == 0) {
      float best = 1e9f;
      for (size_t i = 1; i < pilot.lane().size(); i += 1)
        best = std::min(best, glm::distance(pilot.lane()[i], car.position));
      r.worstOffLaneM = std::max(r.worstOffLaneM, best);
    }
    EXPECT_FALSE(pilot.stuck());
  }
  r.arrived = pilot.arrived();
  return r;
}

}  // namespace

TEST(Autopilot, DrivesFromTheSpawnToBothDestinationsAtAGoodPace) {
  CityData city = buildCity(1);
  for (const Pose& dest : city.destinations) {
    DriveResult r = driveFromTo(city, city.spawn.position, city.spawn.yawDeg, dest.position);
    ASSERT_TRUE(r.arrived) << "after " << r.seconds << " s";
    EXPECT_LT(r.worstOffLaneM, 6) << "left its lane";
    EXPECT_GT(r.pathM / r.seconds, 25) << "too slow for a good player";
  }
}

TEST(Autopilot, TurnsRoundWhenTheGoalLiesBehindAndStopsAtIt) {
  CityData city = buildCity(1);
  // Facing south on the spawn boulevard, the goal 300 m north on the same road.
  glm::vec3 goal = city.spawn.position + glm::vec3(0, 0, 300);
  DriveResult r = driveFromTo(city, city.spawn.position, city.spawn.yawDeg, goal);
  ASSERT_TRUE(r.arrived);
  EXPECT_LT(r.seconds, 90);
}

TEST(Autopilot, ControlsStayInThePlayersRanges) {
  Autopilot pilot;
  DriveControls none = pilot.drive({0, 0, 0}, {0, 0, 1}, 10, 0.02f);
  EXPECT_EQ(none.throttle, 0);  // no path: stand on the brake
  EXPECT_EQ(none.brake, 1);
  // A sharp right-hand hairpin ahead at speed.
  std::vector<glm::vec3> lane;
  for (int i = 0; i <= 50; ++i) lane.push_back({0, 0, float(i) * 4});
  for (int i = 1; i <= 50; ++i) lane.push_back({float(i) * 4, 0, 200});
  pilot.setPath(lane, std::vector<float>(lane.size(), 40));
  DriveControls fast = pilot.drive({0, 0, 120}, {0, 0, 1}, 40, 0.02f);
  EXPECT_GT(fast.brake, 0) << "brakes for the corner";
  EXPECT_EQ(fast.throttle, 0);
  DriveControls turning = pilot.drive({0, 0, 196}, {0, 0, 1}, 10, 0.02f);
  EXPECT_GT(turning.steer, 0.3f) << "a right turn steers positive";
  for (auto c : {fast, turning}) {
    EXPECT_TRUE(c.steer >= -1 && c.steer <= 1);
    EXPECT_TRUE(c.throttle >= 0 && c.throttle <= 1 && c.brake >= 0 && c.brake <= 1);
  }
}

TEST(Autopilot, WithAHeadingSetsOffThatWay) {
  CityData city = buildCity(1);
  RoutePlanner planner(city.roads);
  glm::vec3 south(0, 0, -1);
  // The goal lies north, the car points south: it drives on to the junction first.
  glm::vec3 goal = city.spawn.position + glm::vec3(0, 0, 300);
  std::vector<glm::vec3> lane = planner.plan(city.spawn.position, goal, 1, nullptr, &south);
  ASSERT_GT(lane.size(), 10u);
  EXPECT_LT(lane[8].z, lane[0].z) << "sets off south";
}

TEST(Autopilot, RollingBackwardItThrottlesInsteadOfReversing) {
  Autopilot pilot;
  std::vector<glm::vec3> lane;
  for (int i = 0; i <= 50; ++i) lane.push_back({0, 0, float(i) * 4});
  pilot.setPath(lane, std::vector<float>(lane.size(), 10));
  DriveControls c = pilot.drive({0, 0, 20}, {0, 0, 1}, -12, 0.02f);
  EXPECT_GT(c.throttle, 0.5f);
  EXPECT_EQ(c.brake, 0);
}
