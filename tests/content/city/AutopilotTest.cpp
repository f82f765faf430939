// The autopilot drives a simple kinematic car across the city: it must arrive, stay on its
// lane and keep a good player's pace.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/city/Autopilot.h"
#include "content/city/CityData.h"
#include "engine/core/MathUtil.h"

using namespace dd::city;
using dd::dirOfYaw, dd::kDegPerRad, dd::kRadPerDeg;

namespace {

// A bicycle-model car that obeys the controls: enough to judge the driver, not the car.
struct ToyCar {
  glm::vec3 position{0};
  float yawDeg = 0;
  float speedMs = 0;
  float slipLagS = 0;   // the way it travels follows its heading this late (a sliding car)
  float courseDeg = 0;

  glm::vec3 forward() const { return dirOfYaw(yawDeg); }
  void step(const DriveControls& c, float dt) {
    float accel = c.throttle * 7.0f - c.brake * 11.0f - 0.0006f * speedMs * speedMs;
    speedMs = std::max(0.0f, speedMs + accel * dt);
    float wheel = c.steer * 32 * kRadPerDeg;
    yawDeg += speedMs / 2.6f * std::tan(wheel) * dt * kDegPerRad;
    courseDeg = slipLagS > 0 ? courseDeg + (yawDeg - courseDeg) * std::min(1.0f, dt / slipLagS) : yawDeg;
    position += dirOfYaw(courseDeg) * speedMs * dt;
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
  DriveControls fast = pilot.drive({0, 0, 160}, {0, 0, 1}, 40, 0.02f);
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

TEST(Autopilot, SlowsForCrossingsDowntown) {
  CityData city = buildCity(1);
  RoutePlanner planner(city.roads);
  glm::vec3 south(0, 0, -1);
  // From the spawn into downtown: the first turn off the boulevard is a crossing.
  LanePlan town = planner.planLane(city.spawn.position, city.destinations[0].position, 1, &south);
  ASSERT_GT(town.points.size(), 100u);
  ASSERT_EQ(town.junctionCapMs.size(), town.points.size());
  size_t capped = 0;
  for (size_t i = 0; i < town.points.size(); ++i) {
    if (!std::isfinite(town.junctionCapMs[i])) continue;
    ++capped;
    EXPECT_LT(town.junctionCapMs[i], town.cruiseMs[i] * 1.7f) << "a cap below the straight's pace";
    RoadPoint road = city.roads.nearest(town.points[i]);
    const RoadNode& from = city.roads.node(city.roads.edge(road.edge).from);
    const RoadNode& to = city.roads.node(city.roads.edge(road.edge).to);
    float nearJunction = std::min(glm::distance(from.position, town.points[i]),
                                  glm::distance(to.position, town.points[i]));
    EXPECT_LT(nearJunction, 20) << "capped only at a junction";
  }
  EXPECT_GT(capped, 0u);
}

TEST(Autopilot, DrivesThroughTheRingsMergesUnslowed) {
  CityData city = buildCity(1);
  const RoadGraph& roads = city.roads;
  // A ring edge into a merge node and the ring edge beyond it.
  for (size_t a = 0; a < roads.edges().size(); ++a) {
    const RoadEdge& into = roads.edges()[a];
    if (into.kind != RoadKind::Ring || !roads.isJunction(into.to)) continue;
    for (int b : roads.node(into.to).edges) {
      const RoadEdge& beyond = roads.edge(b);
      if (b == int(a) || beyond.kind != RoadKind::Ring) continue;
      RoutePlanner planner(roads);
      RoadPoint from = roads.pointOnEdge(int(a), into.lengthM * 0.5f);
      RoadPoint to = roads.pointOnEdge(b, beyond.lengthM * 0.5f);
      glm::vec3 heading = roads.node(into.to).position - from.point;
      LanePlan lane = planner.planLane(from.point, to.point, -1, &heading);
      ASSERT_GT(lane.points.size(), 2u);
      for (float cap : lane.junctionCapMs) EXPECT_FALSE(std::isfinite(cap));
      return;
    }
  }
  FAIL() << "no merge on the ring";
}

TEST(RoadGraph, CarriagewayIsTheUnionOfTheRoadsAtAJunction) {
  RoadGraph g;
  RoadProfile street;  // two lanes each way of 3.5 m: 7 m either side of the centreline
  street.parkingWidthM = 0;
  int centre = g.addNode({0, 0, 0});
  int east = g.addNode({100, 0, 0}), north = g.addNode({0, 0, 100});
  int west = g.addNode({-100, 0, 0});
  g.addEdge(west, centre, {}, RoadKind::Street, street);
  g.addEdge(centre, east, {}, RoadKind::Street, street);
  g.addEdge(centre, north, {}, RoadKind::Street, street);
  EXPECT_TRUE(g.isJunction(centre));
  EXPECT_FALSE(g.isJunction(east));
  struct Case {
    glm::vec3 p;
    float margin;
    bool on;
  } cases[] = {
      {{50, 0, 6}, 0, true},    // inside the east road
      {{50, 0, 6}, 1, true},    // with a car's half width to spare
      {{50, 0, 6.5f}, 1, false},  // its side over the kerb
      {{5, 0, 5}, 1, true},     // in the crossing, near both roads' edges
      {{6.5f, 0, 20}, 0, true},   // on the north road, far beyond the east one's edge
      {{30, 0, 30}, 0, false},  // on the block between them
  };
  for (const Case& c : cases)
    EXPECT_EQ(g.onCarriageway(c.p, c.margin), c.on) << c.p.x << ", " << c.p.z << " margin " << c.margin;
}

// A car that slides (its path follows its nose late), set off beside a straight lane at
// speed and pointing away from it, as out of a turn: it must come back without swinging
// across the road.
TEST(Autopilot, ComesBackToItsLaneWithoutSwingingAcross) {
  std::vector<glm::vec3> lane;
  for (int i = 0; i <= 600; ++i) lane.push_back({0, 0, float(i) * 4});
  for (float drift : {0.0f, 1.0f}) {
    AutopilotTuning tuning;
    tuning.laneDriftDegPerMs = drift;
    Autopilot pilot(tuning);
    pilot.setPath(lane, std::vector<float>(lane.size(), 30));
    ToyCar car{{3, 0, 0}, 5, 50, 0.6f, 5};
    float worstAcrossM = 0;
    for (int step = 0; step < 50 * 25; ++step) {
      car.step(pilot.drive(car.position, car.forward(), car.speedMs, 0.02f), 0.02f);
      worstAcrossM = std::max(worstAcrossM, -car.position.x);
    }
    if (drift > 0) {
      EXPECT_LT(worstAcrossM, 0.3f) << "swung across the lane";
      EXPECT_LT(std::abs(car.position.x), 0.5f) << "settled on the lane";
    } else {
      EXPECT_GT(worstAcrossM, 1.2f) << "the fixture shows the swing without the damping";
    }
  }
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
