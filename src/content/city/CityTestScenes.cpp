/*
 * Builds one scene per entry in a fixed table of camera flights over the generated city. Each
 * entry holds functions that pick its two ends from the finished city data, so the ends follow the
 * layout instead of being fixed coordinates. When a scene is set up, its callback creates a
 * camera, plans a road route between those ends and hands the route to the fly-over component with
 * the entry's heights and speed.
 */
#include "content/city/CityTestScenes.h"

#include <limits>
#include <string>

#include "content/city/Autopilot.h"
#include "content/city/CityFlyover.h"
#include "content/city/CityScene.h"
#include "content/city/CityTuning.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace dd::city {

namespace {

constexpr uint64_t kTestSeed = 1;

// Where a fly-over starts and ends, and how it flies.
struct Flight {
  const char* name;
  glm::vec3 (*from)(const CityData&);
  glm::vec3 (*to)(const CityData&);
  float heightM, speedMs;
  float lookHeightM = 2;  // what it looks at stands this high over the road ahead
};

// The point of a road of this kind nearest to p (a centreline point).
glm::vec3 nearestOfKind(const CityData& city, glm::vec3 p, RoadKind kind) {
  // With no road of this kind in the city, p itself comes back, so callers always get a point.
  glm::vec3 best = p;
  float bestD = std::numeric_limits<float>::max();
  for (const RoadEdge& e : city.roads.edges()) {
    if (e.kind != kind) continue;
    for (const glm::vec3& q : e.points) {
      // Distance is measured on the ground plane, so height does not sway the choice; the point
      // returned keeps its own y.
      float d = glm::distance(glm::vec2(q.x, q.z), glm::vec2(p.x, p.z));
      if (d < bestD) bestD = d, best = q;
    }
  }
  return best;
}

glm::vec3 spawnAt(const CityData& c) { return c.spawn.position; }
glm::vec3 eastSuburbs(const CityData& c) { return c.destinations[1].position; }
glm::vec3 boulevardWest(const CityData& c) {
  // The offset only sets where the search begins; the result is the nearest boulevard point, which
  // may lie some way off.
  return nearestOfKind(c, c.spawn.position + glm::vec3(-700, 0, 640), RoadKind::Boulevard);
}
glm::vec3 boulevardEast(const CityData& c) {
  return nearestOfKind(c, c.spawn.position + glm::vec3(700, 0, 640), RoadKind::Boulevard);
}
glm::vec3 ringSouthEast(const CityData& c) {
  return nearestOfKind(c, c.spawn.position + glm::vec3(1200, 0, -1300), RoadKind::Ring);
}
glm::vec3 ringNorthEast(const CityData& c) {
  return nearestOfKind(c, c.spawn.position + glm::vec3(1300, 0, 1300), RoadKind::Ring);
}
glm::vec3 portGate(const CityData& c) {
  return nearestOfKind(c, c.destinations[0].position + glm::vec3(1600, 0, 700), RoadKind::PortRoad);
}
glm::vec3 portQuay(const CityData& c) { return c.destinations[0].position; }
glm::vec3 centreSouth(const CityData& c) {
  return nearestOfKind(c, c.spawn.position + glm::vec3(0, 0, -1100), RoadKind::Boulevard);
}
// The middle of the longest highway stretch, and a point 1.2 km on along it.
glm::vec3 highwayPoint(const CityData& c, float shareAlong) {
  const RoadEdge* longest = nullptr;
  for (const RoadEdge& e : c.roads.edges())
    if (e.kind == RoadKind::Highway && (!longest || e.lengthM > longest->lengthM)) longest = &e;
  // Without a highway both ends of the flight fall on the spawn.
  if (!longest) return c.spawn.position;
  int index = int(longest - c.roads.edges().data());
  // On a 2000 m edge, shares 0.3 and 0.8 give points 600 m and 1600 m along it.
  return c.roads.pointOnEdge(index, longest->lengthM * shareAlong).point;
}
glm::vec3 highwayA(const CityData& c) { return highwayPoint(c, 0.3f); }
glm::vec3 highwayB(const CityData& c) { return highwayPoint(c, 0.8f); }

// Entries that leave out the last value look 2 m above the road; the roof flight looks from 110 m
// towards a point at 80 m, so its view stays shallow.
const Flight kFlights[] = {
    {"city", spawnAt, eastSuburbs, 9, 28},
    {"city-boulevard", boulevardWest, boulevardEast, 18, 30},
    {"city-ring", ringSouthEast, ringNorthEast, 10, 40},
    {"city-port", portGate, portQuay, 26, 25},
    {"city-highway", highwayA, highwayB, 12, 45},
    {"city-roofs", spawnAt, centreSouth, 110, 30, 80},  // over the roofs, past the landmarks
};

void addFlyover(Engine& engine, const PreparedCity& city, const Flight& flight) {
  GameObject& eye = engine.create("FlyoverCamera");
  auto& camera = eye.add<Camera>();
  camera.farClip = tuning::kViewDistanceM;
  camera.nearClip = 0.5f;
  camera.fieldOfView = 60;
  auto& fly = eye.add<CityFlyover>();
  RoutePlanner planner(city.data->roads);
  fly.path = planner.plan(flight.from(*city.data), flight.to(*city.data));
  fly.heightM = flight.heightM;
  fly.speedMs = flight.speedMs;
  fly.lookHeightM = flight.lookHeightM;
  // A path needs two points to have a direction. A shorter one is only logged, and the scene still
  // opens with its camera.
  if (fly.path.size() < 2)
    engine.log().warn("city", std::string(flight.name) + ": no road line to fly along");
}

}  // namespace

std::vector<SceneDef> cityTestScenes() {
  std::vector<SceneDef> scenes;
  // The callback keeps a reference to f and runs after this function has returned, so f must refer
  // to the static table entry; a loop copy would dangle.
  for (const Flight& f : kFlights)
    scenes.push_back(cityScene(f.name, kTestSeed,
                               [&f](Engine& e, const PreparedCity& c, CityObjects&) { addFlyover(e, c, f); }));
  return scenes;
}

}  // namespace dd::city
