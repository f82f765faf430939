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
}  // namespace dd::city
