#include <gtest/gtest.h>

#include "content/city/RoadGraph.h"

namespace dd::city {
namespace {

// One street north from the origin, two lanes each way of 3.5 m: right-hand traffic puts the
// northbound lanes east of the centreline (x > 0) and the southbound ones west.
TEST(RoadGraphLanes, NearestLaneIsTheMiddleOfTheClosestLaneFacingItsTraffic) {
  RoadGraph roads;
  RoadProfile profile;
  profile.lanesPerDir = 2;
  profile.laneWidthM = 3.5f;
  roads.addEdge(roads.addNode({0, 0, 0}), roads.addNode({0, 0, 200}), {{0, 0, 0}, {0, 0, 200}},
                RoadKind::Street, profile);
  struct Case {
    glm::vec3 from;
    float laneX;
    float travelZ;
  };
  for (const Case& c : {Case{{1, 0, 50}, 1.75f, 1}, Case{{6.5f, 0, 80}, 5.25f, 1}, Case{{30, 0, 120}, 5.25f, 1},
                        Case{{-2.5f, 0, 10}, -1.75f, -1}, Case{{-9, 0, 150}, -5.25f, -1}}) {
    SCOPED_TRACE(c.from.x);
    const RoadPoint lane = roads.nearestLane(c.from);
    ASSERT_TRUE(lane.valid());
    EXPECT_NEAR(lane.point.x, c.laneX, 1e-4);
    EXPECT_NEAR(lane.point.z, c.from.z, 1e-4);
    EXPECT_NEAR(lane.direction.z, c.travelZ, 1e-5);
    EXPECT_NEAR(lane.direction.x, 0, 1e-5);
  }
  EXPECT_FALSE(RoadGraph().nearestLane({0, 0, 0}).valid()) << "no roads, no lane";
}

}  // namespace
// A block with a dead-end spur: a goal behind the car is reached round the block, never by
// turning back at the junction ahead; only at a dead end does the route turn round.
TEST(RoadGraphRoutes, ARouteOnwardGoesRoundTheBlockRatherThanTurningBack) {
  RoadGraph g;
  RoadProfile street;
  auto road = [&](int from, int to) {
    return g.addEdge(from, to, {g.node(from).position, g.node(to).position}, RoadKind::Street, street);
  };
  int a = g.addNode({0, 0, 0}), b = g.addNode({100, 0, 0}), c = g.addNode({100, 0, 60});
  int d = g.addNode({0, 0, 60}), spur = g.addNode({200, 0, 0});
  int ab = road(a, b);
  road(b, c);
  road(c, d);
  road(d, a);
  int bs = road(b, spur);
  RoadPoint car = g.pointOnEdge(ab, 50);  // driving east, toward b
  struct Case {
    RoadPoint from, goal;
    int ahead;
    float lengthM;
    const char* what;
  } cases[] = {
      {car, g.pointOnEdge(ab, 80), b, 30, "ahead on the same road"},
      {car, g.pointOnEdge(ab, 20), b, 50 + 60 + 100 + 60 + 20, "behind: round the block"},
      {g.pointOnEdge(bs, 50), g.pointOnEdge(bs, 20), spur, 50 + 80, "toward a dead end: turns there"},
  };
  for (const Case& k : cases) {
    RoadPath p = g.routeOnward(k.from, k.ahead, k.goal);
    ASSERT_TRUE(p.found) << k.what;
    EXPECT_NEAR(p.lengthM, k.lengthM, 0.5f) << k.what;
    EXPECT_GT(p.points[1].x, p.points[0].x) << k.what << ": sets off east";
  }
  EXPECT_FALSE(g.routeOnward(car, c, g.pointOnEdge(ab, 20)).found) << "c is no end of the car's road";
}

}  // namespace dd::city
