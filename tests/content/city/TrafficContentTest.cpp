// The content check of the city's traffic: routes that never run through another route's
// node (a node met out of turn sends a car back to its route's start), parking spots clear
// of the lanes traffic drives and of the kerbs missions and events use.
#include <gtest/gtest.h>

#include <cmath>

#include "content/city/CityData.h"
#include "content/city/CityTuning.h"

using namespace dd::city;

namespace {

const CityData& city() {
  static const CityData c = buildCity(1);
  return c;
}

glm::vec2 xz(const glm::vec3& p) { return {p.x, p.z}; }

float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  return glm::distance(p, a + ab * t);
}

// Every leg of every route, with the route it belongs to.
template <class F>
void forEachLeg(const CityData& c, F&& f) {
  for (size_t r = 0; r < c.routes.size(); ++r) {
    const auto& nodes = c.routes[r].nodes;
    for (size_t k = 0; k < nodes.size(); ++k)
      f(r, xz(nodes[k].pose.position), xz(nodes[(k + 1) % nodes.size()].pose.position));
  }
}

// A car (about 1 m each side of its line) passing a node box (0.75 m each side) touches it.
constexpr float kCarPassesNodeM = 1.0f + tuning::kRouteNodeBoxM.x / 2;

TEST(TrafficContent, NoRouteRunsThroughAnotherRoutesNode) {
  const CityData& c = city();
  int crossings = 0;
  std::string first;
  forEachLeg(c, [&](size_t r, glm::vec2 a, glm::vec2 b) {
    for (size_t o = 0; o < c.routes.size(); ++o) {
      if (o == r) continue;
      for (const RouteNode& n : c.routes[o].nodes)
        if (distanceToSegment(xz(n.pose.position), a, b) < kCarPassesNodeM) {
          if (!crossings++) first = "route " + std::to_string(r) + " through a node of route " + std::to_string(o);
        }
    }
  });
  EXPECT_EQ(crossings, 0) << first;
}

TEST(TrafficContent, ParkingStaysClearOfTheLanesAndOfMissionAndEventKerbs) {
  const CityData& c = city();
  // A parked car's half width and a traffic car's, with a hand's breadth between.
  constexpr float kClearOfLaneM = 1.2f + 1.0f;
  int inLane = 0;
  forEachLeg(c, [&](size_t, glm::vec2 a, glm::vec2 b) {
    for (const ParkingSpot& s : c.parking)
      if (s.type == 1 && distanceToSegment(xz(s.pose.position), a, b) < kClearOfLaneM) ++inLane;
  });
  EXPECT_EQ(inLane, 0);
  std::vector<glm::vec3> kept;
  for (const MissionSpot& m : c.missionSpots) kept.push_back(m.pose.position);
  for (const EventSpot& ev : c.events) {
    kept.push_back(ev.pose.position);
    kept.push_back(ev.destination.position);
  }
  int onKept = 0, usable = 0;
  for (const ParkingSpot& s : c.parking) {
    if (s.type != 1) continue;
    ++usable;
    for (const glm::vec3& k : kept) onKept += glm::distance(xz(s.pose.position), xz(k)) < tuning::kParkingSpacingM / 2;
  }
  EXPECT_EQ(onKept, 0);
  EXPECT_GT(usable, 500) << "the kerbs still have room for parked cars";
}

}  // namespace
