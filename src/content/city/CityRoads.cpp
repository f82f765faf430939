// Road layout: the four street grids, the ring road around downtown, the two highways and
// the link roads. Everything lies at y = 0.
#include <cmath>

#include "content/city/CityBuild.h"
#include "content/city/CityTuning.h"
#include "engine/core/MathUtil.h"

namespace dd::city::detail {

namespace {

// Builds the road graph of the city and records in Layout what was laid: the grids, the ring and
// highway curves and the edges that carry barriers. layRoads is the driver: it lists the
// districts, lays the four grids, then cuts the ring at its junctions and ties grids, highways and
// speedway to the nodes this yields. The order matters, because each later road starts or ends at
// nodes created earlier. Curves are first sampled into points, then added as one edge that is
// split wherever another road joins.
constexpr float kSampleM = 10;  // spacing of curve samples

// Lays a rectangular grid of nodes and joins neighbours with straight edges. The bounds are
// inclusive, so i0 = 0, i1 = 3 gives four lines along x. Origin, pitch and bounds must be set
// before the node loop, which asks the grid for positions.
Grid layGrid(CityData& city, int district, glm::vec2 origin, float pitch, int i0, int i1,
             int j0, int j1, RoadKind (*kindOfLine)(int line)) {
  Grid g;
  g.district = district;
  g.origin = origin;
  g.pitch = pitch;
  g.i0 = i0, g.i1 = i1, g.j0 = j0, g.j1 = j1;
  for (int i = i0; i <= i1; ++i) g.xLineKind.push_back(kindOfLine(i));
  for (int j = j0; j <= j1; ++j) g.zLineKind.push_back(kindOfLine(j));
  // All nodes come before any edge, since an edge reaches ahead to (i, j + 1) or (i + 1, j). The
  // nodes are stored with j running fastest.
  for (int i = i0; i <= i1; ++i)
    for (int j = j0; j <= j1; ++j) g.nodeIds.push_back(city.roads.addNode(at({g.x(i), g.z(j)})));
  RoadGraph& r = city.roads;
  for (int i = i0; i <= i1; ++i)
    for (int j = j0; j <= j1; ++j) {
      // Each node adds only the edges towards higher j and higher i, so no street is laid twice
      // and the last row and column add nothing outward. An edge along z takes the kind of its x
      // line, an edge along x that of its z line.
      if (j < j1)
        r.addEdge(g.node(i, j), g.node(i, j + 1), {}, g.xKind(i), tuning::profile(g.xKind(i)),
                  district);
      if (i < i1)
        r.addEdge(g.node(i, j), g.node(i + 1, j), {}, g.zKind(j), tuning::profile(g.zKind(j)),
                  district);
    }
  return g;
}

// A rounded rectangle, clockwise seen from above (x right, z up): west side northward first.
std::vector<glm::vec3> roundedRect(glm::vec2 c, float half, float radius) {
  std::vector<glm::vec3> pts;
  // Distance from the centre to where a side ends and its corner begins; the radius must not
  // exceed half, or the sides would run backwards.
  float s = half - radius;
  auto straight = [&](glm::vec2 a, glm::vec2 b) {
    // Truncation makes the steps a little longer than kSampleM: 95 m gives 9 steps of about 10.6
    // m. The end point is left out because the next piece starts there, so the finished outline is
    // open and the caller has to close it.
    int n = std::max(1, int(glm::distance(a, b) / kSampleM));
    for (int k = 0; k < n; ++k) pts.push_back(at(glm::mix(a, b, float(k) / float(n))));
  };
  auto arc = [&](glm::vec2 centre, float a0) {  // a quarter turn clockwise from angle a0
    int n = std::max(2, int(radius * kPi / 2 / kSampleM));
    for (int k = 0; k < n; ++k) {
      float a = a0 - float(k) / float(n) * kPi / 2;
      pts.push_back(at(centre + radius * glm::vec2(std::cos(a), std::sin(a))));
    }
  };
  straight(c + glm::vec2(-half, -s), c + glm::vec2(-half, s));
  arc(c + glm::vec2(-s, s), kPi);
  straight(c + glm::vec2(-s, half), c + glm::vec2(s, half));
  arc(c + glm::vec2(s, s), kPi / 2);
  straight(c + glm::vec2(half, s), c + glm::vec2(half, -s));
  arc(c + glm::vec2(s, -s), 0);
  straight(c + glm::vec2(s, -half), c + glm::vec2(-s, -half));
  arc(c + glm::vec2(-s, -s), -kPi / 2);
  return pts;
}

// Centripetal Catmull-Rom through the control points, sampled about every kSampleM.
std::vector<glm::vec3> smoothCurve(const std::vector<glm::vec2>& cp) {
  // Needs at least two control points. A mirrored point is added beyond each end so that the first
  // and last spans also have four neighbours; it makes the curve leave the first point straight
  // towards the second, and reach the last straight from the one before.
  std::vector<glm::vec2> p;
  p.push_back(cp[0] * 2.0f - cp[1]);
  p.insert(p.end(), cp.begin(), cp.end());
  p.push_back(cp.back() * 2.0f - cp[cp.size() - 2]);
  std::vector<glm::vec3> out;
  for (size_t s = 1; s + 2 < p.size(); ++s) {
    glm::vec2 p0 = p[s - 1], p1 = p[s], p2 = p[s + 1], p3 = p[s + 2];
    // Knots are spaced by the square root of the distance, so points 400 m apart are 20 apart in
    // t. Two equal neighbouring control points would give a zero step and a division by zero
    // below.
    float t0 = 0;
    float t1 = t0 + std::sqrt(glm::distance(p0, p1));
    float t2 = t1 + std::sqrt(glm::distance(p1, p2));
    float t3 = t2 + std::sqrt(glm::distance(p2, p3));
    int n = std::max(1, int(glm::distance(p1, p2) / kSampleM));
    for (int k = 0; k < n; ++k) {
      float t = t1 + (t2 - t1) * float(k) / float(n);
      // Repeated linear blending: three points, then two, then one. At t = t1 it all reduces to
      // p1, so the curve passes through every control point.
      glm::vec2 a1 = (t1 - t) / (t1 - t0) * p0 + (t - t0) / (t1 - t0) * p1;
      glm::vec2 a2 = (t2 - t) / (t2 - t1) * p1 + (t - t1) / (t2 - t1) * p2;
      glm::vec2 a3 = (t3 - t) / (t3 - t2) * p2 + (t - t2) / (t3 - t2) * p3;
      glm::vec2 b1 = (t2 - t) / (t2 - t0) * a1 + (t - t0) / (t2 - t0) * a2;
      glm::vec2 b2 = (t3 - t) / (t3 - t1) * a2 + (t - t1) / (t3 - t1) * a3;
      out.push_back(at((t2 - t) / (t2 - t1) * b1 + (t - t1) / (t2 - t1) * b2));
    }
  }
  // Each span stops short of its end, so the final control point is added here.
  out.push_back(at(cp.back()));
  return out;
}

// Adds a road along a polyline between two existing nodes, splitting it into edges at the
// junction points (which become nodes); returns the junction nodes in the given order.
std::vector<int> addPolylineRoad(RoadGraph& roads, int fromNode, int toNode,
                                 const std::vector<glm::vec3>& pts, RoadKind kind, int district,
                                 const std::vector<glm::vec3>& junctions) {
  // The road starts as one edge; its index marks where the search below begins, so roads added
  // earlier are not considered.
  int edge = roads.addEdge(fromNode, toNode, pts, kind, tuning::profile(kind), district);
  std::vector<int> out;
  for (auto& j : junctions) {
    // The junction may fall on any piece the earlier splits made of this road.
    RoadPoint best;
    // The size is read anew for every junction, so pieces appended by earlier splits are searched
    // too. Distance is taken to the sample points, not to the lines between them, which is enough
    // to pick the piece.
    for (size_t e = size_t(edge); e < roads.edges().size(); ++e) {
      if (roads.edge(int(e)).kind != kind) continue;
      float d = 1e30f;
      for (auto& p : roads.edge(int(e)).points) d = std::min(d, glm::distance(p, j));
      if (d < best.distanceM) best.edge = int(e), best.distanceM = d;
    }
    out.push_back(roads.splitEdgeAt(best.edge, j));
  }
  return out;
}

RoadKind centreKind(int line) {
  return line % tuning::kBoulevardEvery == 0 ? RoadKind::Boulevard : RoadKind::Street;
}
RoadKind portKind(int) { return RoadKind::PortRoad; }
RoadKind suburbKind(int line) {
  return line % tuning::kSuburbCollectorEvery == 0 ? RoadKind::Street : RoadKind::SuburbStreet;
}

Rect gridArea(const Grid& g, float margin) {
  return {{g.x(g.i0) - margin, g.z(g.j0) - margin}, {g.x(g.i1) + margin, g.z(g.j1) + margin}};
}

}  // namespace

// Centre line to outer edge: one direction's lanes plus one parking strip. Two lanes of 3.5 m and
// 2 m of parking would give 9 m.
float halfWidth(RoadKind k) {
  RoadProfile p = tuning::profile(k);
  return float(p.lanesPerDir) * p.laneWidthM + p.parkingWidthM;
}
// Unit vector to the right of d in the ground plane: heading +z gives +x. Height is ignored, and a
// zero or vertical d yields +x instead of dividing by zero.
glm::vec3 rightOf(const glm::vec3& d) {
  glm::vec3 r(d.z, 0, -d.x);
  float l = glm::length(r);
  return l > 1e-6f ? r / l : glm::vec3(1, 0, 0);
}

void layRoads(CityData& city, Layout& layout) {
  using namespace tuning;
  RoadGraph& roads = city.roads;
  city.land = {kLandMin, kLandMax};
  const glm::vec2 c = kCentreOrigin;
  const int h = kCentreHalfCells;

  // Districts first, so edges can name theirs.
  city.districts = {
      {"Downtown", DistrictKind::Centre,
       {c - glm::vec2(kRingHalfM + 60), c + glm::vec2(kRingHalfM + 60)}, 0},
      {"Port", DistrictKind::Port, {}, 0},
      {"Industrial estate", DistrictKind::Industrial, {}, kIndustrialLevel},
      {"Suburbs", DistrictKind::Suburb, {}, 0},
      {"Speedway", DistrictKind::Speedway, {kSpeedwayMin, kSpeedwayMax}, kSpeedwayLevel},
  };

  layout.grids.push_back(layGrid(city, 0, c, kCentrePitchM, -h, h, -h, h, centreKind));
  layout.grids.push_back(layGrid(city, 1, kPortOrigin, kPortPitchM, 0, kPortCellsX,
                                 kPortCellsZMin, kPortCellsZMax, portKind));
  layout.grids.push_back(layGrid(city, 2, kIndustrialOrigin, kIndustrialPitchM, 0,
                                 kIndustrialCellsX, 0, kIndustrialCellsZ, portKind));
  layout.grids.push_back(layGrid(city, 3, kSuburbOrigin, kSuburbPitchM, 0, kSuburbCellsX,
                                 kSuburbCellsZMin, kSuburbCellsZMax, suburbKind));
  // References are taken only after the last push_back, which could otherwise move the grids and
  // leave them dangling.
  const Grid& centre = layout.grids[0];
  const Grid& port = layout.grids[1];
  const Grid& industrial = layout.grids[2];
  const Grid& suburb = layout.grids[3];
  city.districts[1].area = gridArea(port, 60);
  // The port's west side ends at the quay instead of at the usual margin.
  city.districts[1].area.min.x = kQuayX;
  city.districts[2].area = gridArea(industrial, 60);
  city.districts[3].area = gridArea(suburb, 60);

  // Ring road with its junctions: the boulevards' links, both highways and the speedway.
  layout.ringPoints = roundedRect(c, kRingHalfM, kRingCornerM);
  const glm::vec3 hwWestStart = at(c + glm::vec2(-kRingHalfM, -300));
  const glm::vec3 hwNorthEastStart = at(c + glm::vec2(kRingHalfM, 300));
  const glm::vec3 speedwayStart = at(c + glm::vec2(kRingHalfM, -900));
  // These three must stay first and in this order: ringNodes[0], [1] and [2] are used below as the
  // starts of the west highway, the north-east highway and the speedway link.
  std::vector<glm::vec3> ringJunctions{hwWestStart, hwNorthEastStart, speedwayStart};
  std::vector<std::pair<int, glm::vec3>> links;  // grid node -> ring point
  // Three lines on each of four sides, so twelve links: h = 6 gives k = -3, 0 and 3. h must be at
  // least 2, or the step is zero and the loop never ends.
  for (int k = -h / 2; k <= h / 2; k += h / 2) {
    float off = float(k) * kCentrePitchM;
    links.push_back({centre.node(-h, k), at(c + glm::vec2(-kRingHalfM, off))});
    links.push_back({centre.node(h, k), at(c + glm::vec2(kRingHalfM, off))});
    links.push_back({centre.node(k, -h), at(c + glm::vec2(off, -kRingHalfM))});
    links.push_back({centre.node(k, h), at(c + glm::vec2(off, kRingHalfM))});
  }
  for (auto& l : links) ringJunctions.push_back(l.second);
  // Close the ring on one node: start and end at its first sample.
  std::vector<glm::vec3> ringPts = layout.ringPoints;
  ringPts.push_back(ringPts.front());
  int ringStart = roads.addNode(ringPts.front());
  std::vector<int> ringNodes =
      addPolylineRoad(roads, ringStart, ringStart, ringPts, RoadKind::Ring, 0, ringJunctions);
  // The link junctions follow the three fixed ones, hence the offset of 3.
  for (size_t k = 0; k < links.size(); ++k)
    roads.addEdge(links[k].first, ringNodes[3 + k], {}, RoadKind::Link,
                  profile(RoadKind::Link), 0);

  // West highway: over the river to the port's east side.
  const glm::vec2 portEntry{port.x(port.i1), port.z(1)};
  layout.highwayWest = smoothCurve({{hwWestStart.x, hwWestStart.z},
                                    {hwWestStart.x - 300, hwWestStart.z},
                                    {-500, -2350},
                                    {-2500, -3150},
                                    {-4300, -3500},
                                    {kRiverMaxX + 250, -3700},
                                    {kRiverMinX - 250, -3700},
                                    {-7000, -4200},
                                    {-8200, -4850},
                                    {portEntry.x + 300, portEntry.y},
                                    portEntry});
  const glm::vec2 industrialGate{industrial.x(industrial.i1 / 2), industrial.z(0)};
  // Picks the sample whose x is closest to the gate, so the link runs almost straight along z.
  // Being a sample of the curve, it lies exactly on the road that is split there.
  glm::vec3 industrialFoot = layout.highwayWest.front();  // the highway sample below the gate
  for (auto& p : layout.highwayWest)
    if (std::abs(p.x - industrialGate.x) < std::abs(industrialFoot.x - industrialGate.x))
      industrialFoot = p;
  // District -1: the highway runs between districts and belongs to none of the list.
  std::vector<int> hwWestNodes = addPolylineRoad(
      roads, ringNodes[0], port.node(port.i1, 1), layout.highwayWest, RoadKind::Highway, -1,
      {industrialFoot});
  layout.industrialLinkEdge =
      roads.addEdge(industrial.node(industrial.i1 / 2, 0), hwWestNodes[0], {}, RoadKind::Link,
                    profile(RoadKind::Link), 2);
  roads.edge(layout.industrialLinkEdge).barrierLevel = kIndustrialLevel;

  // North-east highway: to the suburbs' south side.
  const glm::vec2 suburbEntry{suburb.x(8), suburb.z(suburb.j0)};
  layout.highwayNorthEast = smoothCurve({{hwNorthEastStart.x, hwNorthEastStart.z},
                                         {hwNorthEastStart.x + 320, hwNorthEastStart.z},
                                         {5000, -1000},
                                         {6100, 600},
                                         {6500, 2800},
                                         {6450, 4800},
                                         {6000, 6200},
                                         {suburbEntry.x, suburbEntry.y - 250},
                                         suburbEntry});
  addPolylineRoad(roads, ringNodes[1], suburb.node(8, suburb.j0), layout.highwayNorthEast,
                  RoadKind::Highway, -1, {});

  // Speedway link: a short road from the ring into the open lot.
  int speedwayGate = roads.addNode(at({kSpeedwayMin.x, speedwayStart.z}));
  layout.speedwayLinkEdge = roads.addEdge(ringNodes[2], speedwayGate, {}, RoadKind::Link,
                                          profile(RoadKind::Link), 4);
  roads.edge(layout.speedwayLinkEdge).barrierLevel = kSpeedwayLevel;
}

}  // namespace dd::city::detail
