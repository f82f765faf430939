// Traffic: routes as closed loops along lanes, crossings with two light phases, and the
// parking spots along kerbs. Right-hand traffic throughout.
//
// Sections: 1 route helpers · 2 block loops · 3 ring and highway loops · 4 crossings ·
// 5 parking
#include <algorithm>
#include <cmath>
#include <functional>

#include "content/city/CityBuild.h"
#include "content/city/CityTuning.h"

namespace dd::city::detail {

namespace {

// Centre of the outer driving lane, from the centreline.
float outerLane(RoadKind k) {
  RoadProfile p = tuning::profile(k);
  return (float(p.lanesPerDir) - 0.5f) * p.laneWidthM;
}
float middleLane(RoadKind k) {
  RoadProfile p = tuning::profile(k);
  return (float(p.lanesPerDir / 2) + 0.5f) * p.laneWidthM;
}

// ---------------------------------------------------------------- 1 route helpers
// Gives every node its yaw toward the next one (the route is closed).
void aimNodes(TrafficRoute& route) {
  size_t n = route.nodes.size();
  for (size_t k = 0; k < n; ++k) {
    glm::vec3 d = route.nodes[(k + 1) % n].pose.position - route.nodes[k].pose.position;
    if (glm::length(d) > 1e-3f) route.nodes[k].pose.yawDeg = yawOf(glm::normalize(d));
  }
}

// Nodes along a straight from a to b: fast ones after leaving the crossing at a, a slow one
// before the crossing at b, and b itself as a slow corner node.
void straightSide(TrafficRoute& route, glm::vec3 a, glm::vec3 b, float clearStartM,
                  float clearEndM) {
  float len = glm::distance(a, b);
  glm::vec3 d = (b - a) / len;
  float lastFast = len - clearEndM - tuning::kRouteSlowBeforeM;
  for (float s = clearStartM; s <= lastFast; s += tuning::kRouteNodeSpacingM)
    route.nodes.push_back({{a + d * s, 0}, 1});
  if (len - clearEndM > clearStartM) route.nodes.push_back({{a + d * (len - clearEndM), 0}, 2});
  route.nodes.push_back({{b, 0}, 2});
}

// Nodes every spacing along a polyline, offset to the right of travel; slow where the road
// turns more than 12 degrees over the next 80 m.
void polylineNodes(TrafficRoute& route, const std::vector<glm::vec3>& pts, float offsetM,
                   float spacingM) {
  float acc = 0, next = 0;
  for (size_t i = 1; i < pts.size(); ++i) {
    float seg = glm::distance(pts[i - 1], pts[i]);
    while (seg > 0 && next <= acc + seg) {
      float t = (next - acc) / seg;
      glm::vec3 p = glm::mix(pts[i - 1], pts[i], t);
      glm::vec3 d = (pts[i] - pts[i - 1]) / seg;
      size_t ahead = std::min(pts.size() - 1, i + 8);
      glm::vec3 d2 = glm::normalize(pts[ahead] - pts[std::min(pts.size() - 2, ahead - 1)] +
                                    glm::vec3(1e-6f, 0, 0));
      float turnDeg = std::acos(glm::clamp(glm::dot(d, d2), -1.0f, 1.0f)) * kDegPerRad;
      route.nodes.push_back({{p + rightOf(d) * offsetM, 0}, turnDeg > 12 ? 2 : 1});
      next += spacingM;
    }
    acc += seg;
  }
}

// ---------------------------------------------------------------- 2 block loops
// Around block (i, j) with the block on the right: west side north, north side east, east
// side south, south side west; each on the outer lane next to the block.
TrafficRoute blockLoop(const Grid& g, int i, int j) {
  float offW = outerLane(g.xKind(i)), offE = outerLane(g.xKind(i + 1));
  float offS = outerLane(g.zKind(j)), offN = outerLane(g.zKind(j + 1));
  glm::vec3 sw = at({g.x(i) + offW, g.z(j) + offS});
  glm::vec3 nw = at({g.x(i) + offW, g.z(j + 1) - offN});
  glm::vec3 ne = at({g.x(i + 1) - offE, g.z(j + 1) - offN});
  glm::vec3 se = at({g.x(i + 1) - offE, g.z(j) + offS});
  float clearS = halfWidth(g.zKind(j)) - offS + 4, clearN = halfWidth(g.zKind(j + 1)) - offN + 4;
  float clearW = halfWidth(g.xKind(i)) - offW + 4, clearE = halfWidth(g.xKind(i + 1)) - offE + 4;
  TrafficRoute route;
  straightSide(route, sw, nw, clearS, clearN);
  straightSide(route, nw, ne, clearW, clearE);
  straightSide(route, ne, se, clearN, clearS);
  straightSide(route, se, sw, clearE, clearW);
  aimNodes(route);  // the south-west corner, a slow node, closes the list
  return route;
}

// Both kerbs of every road with a parking strip, from `startM` past the first spot on, a
// spot every kParkingSpacingM, clear of the junctions.
void forEachKerbSpot(const CityData& city, float startM, const std::function<void(const Pose&)>& place) {
  const RoadGraph& roads = city.roads;
  for (size_t ei = 0; ei < roads.edges().size(); ++ei) {
    const RoadEdge& e = roads.edges()[ei];
    if (e.profile.parkingWidthM <= 0) continue;
    float clear = 14 + halfWidth(RoadKind::Boulevard);
    for (float s = clear + startM; s <= e.lengthM - clear; s += tuning::kParkingSpacingM) {
      RoadPoint p = roads.pointOnEdge(int(ei), s);
      float off = float(e.profile.lanesPerDir) * e.profile.laneWidthM + e.profile.parkingWidthM / 2;
      for (float side : {1.0f, -1.0f}) {
        glm::vec3 dir = p.direction * side;
        place({p.point + rightOf(dir) * off, yawOf(dir)});
      }
    }
  }
}
}  // namespace

void layTraffic(CityData& city, const Layout& layout, Rng& rng) {
  using namespace tuning;
  // Downtown: every block; the port and the suburbs: every other block.
  for (size_t gi = 0; gi < layout.grids.size(); ++gi) {
    const Grid& g = layout.grids[gi];
    if (int(gi) == layout.industrialGrid) continue;
    bool dense = int(gi) == layout.centreGrid;
    for (int i = g.i0; i < g.i1; ++i)
      for (int j = g.j0; j < g.j1; ++j) {
        if (!dense && (i + j) % 2 != 0) continue;
        TrafficRoute r = blockLoop(g, i, j);
        r.trafDenisty = dense ? 2 : rng.range(3, 5);
        city.routes.push_back(std::move(r));
      }
  }

  // ---------------------------------------------------------------- 3 ring and highway loops
  for (bool clockwise : {true, false}) {
    std::vector<glm::vec3> pts = layout.ringPoints;
    pts.push_back(pts.front());
    if (!clockwise) std::reverse(pts.begin(), pts.end());
    TrafficRoute r;
    polylineNodes(r, pts, middleLane(RoadKind::Ring), 50);
    r.nodes.pop_back();  // the first node again
    r.nodes.back().type = 2;
    r.trafDenisty = 2;
    aimNodes(r);
    city.routes.push_back(std::move(r));
  }
  for (auto* hw : {&layout.highwayWest, &layout.highwayNorthEast}) {
    TrafficRoute r;
    polylineNodes(r, *hw, middleLane(RoadKind::Highway), 60);
    r.nodes.back().type = 2;  // turning back at the far end
    std::vector<glm::vec3> back(hw->rbegin(), hw->rend());
    polylineNodes(r, back, middleLane(RoadKind::Highway), 60);
    r.nodes.back().type = 2;
    r.trafDenisty = 3;
    aimNodes(r);
    city.routes.push_back(std::move(r));
  }

  // ---------------------------------------------------------------- 4 crossings
  // Downtown crossings where two even lines meet. Phase A lets the z roads (lines i) go.
  const Grid& c = layout.grids[size_t(layout.centreGrid)];
  for (int i = c.i0 + 2; i <= c.i1 - 2; i += 2)
    for (int j = c.j0 + 2; j <= c.j1 - 2; j += 2) {
      Crossing x;
      x.node = c.node(i, j);
      x.position = at({c.x(i), c.z(j)});
      // Approaches: driving direction toward the crossing, the road kind it comes along.
      struct Approach {
        glm::vec3 dir;
        RoadKind kind, crossKind;
        bool alongZ;
      };
      const Approach approaches[] = {{{0, 0, 1}, c.xKind(i), c.zKind(j), true},
                                     {{0, 0, -1}, c.xKind(i), c.zKind(j), true},
                                     {{1, 0, 0}, c.zKind(j), c.xKind(i), false},
                                     {{-1, 0, 0}, c.zKind(j), c.xKind(i), false}};
      for (const Approach& a : approaches) {
        RoadProfile p = profile(a.kind);
        glm::vec3 r = rightOf(a.dir);
        float lanesW = float(p.lanesPerDir) * p.laneWidthM;
        float stopLine = halfWidth(a.crossKind) + 2;
        StopBox stop{{x.position - a.dir * stopLine + r * (lanesW / 2), yawOf(a.dir)},
                     {lanesW, 2, 2}};
        // The head stands on the right kerb before the crossing, facing the cars.
        SignalHead head{{x.position - a.dir * (stopLine - 1) + r * (halfWidth(a.kind) + 1.2f),
                         yawOf(-a.dir)},
                        false};
        (a.alongZ ? x.stopsB : x.stopsA).push_back(stop);
        head.green = a.alongZ;
        x.headsA.push_back(head);
        head.green = !a.alongZ;
        x.headsB.push_back(head);
      }
      city.crossings.push_back(std::move(x));
    }

  // ---------------------------------------------------------------- 5 parking
  forEachKerbSpot(city, 0, [&](const Pose& pose) { city.parking.push_back({pose, 1}); });
}

// Spots between those the missions and events were drawn from, in every fourth gap: more
// parked cars at the kerbs, while the draw (over the first list) stays the same.
void addParkingBetween(CityData& city) {
  int gap = 0;
  std::vector<ParkingSpot> between;
  forEachKerbSpot(city, tuning::kParkingSpacingM / 2, [&](const Pose& pose) {
    if (gap++ / 2 % tuning::kParkingInfillEvery == 0) between.push_back({pose, 1});
  });
  city.parking.insert(city.parking.end(), between.begin(), between.end());
}

// Mission cars and events use kerb spots of their own: no parked car may stand there.
void keepParkingClear(CityData& city) {
  std::vector<glm::vec3> used;
  for (const MissionSpot& m : city.missionSpots) used.push_back(m.pose.position);
  for (const EventSpot& e : city.events) {
    used.push_back(e.pose.position);
    used.push_back(e.destination.position);
  }
  const float clearM = tuning::kParkingSpacingM / 2;
  for (ParkingSpot& spot : city.parking)
    for (const glm::vec3& u : used)
      if (glm::distance(glm::vec2(spot.pose.position.x, spot.pose.position.z), glm::vec2(u.x, u.z)) < clearM) spot.type = 0;
}

}  // namespace dd::city::detail
