// Street furniture and greenery, laid after every spot of the game so that none of it stands
// on one: bollards, hydrants and signs at the crossings and on the sidewalks, bus shelters,
// bushes in the parks and hedges along the ring road. Its own random sequence, so that the
// lots, spots and traffic of a seed stay what they were.
//
// Sections: 1 keeping clear · 2 crossings · 3 sidewalks and bus stops · 4 bushes and hedges
#include <algorithm>
#include <cmath>
#include <map>

#include "content/city/CityBuild.h"
#include "content/city/CityTuning.h"

namespace dd::city::detail {

namespace {

using namespace tuning;

// ---------------------------------------------------------------- 1 keeping clear
// Everything a player or a car is sent to, as points: furniture keeps its distance from them.
std::vector<glm::vec2> spotsOf(const CityData& city) {
  std::vector<glm::vec2> out;
  auto add = [&](glm::vec3 p) { out.push_back({p.x, p.z}); };
  add(city.spawn.position);
  for (auto& d : city.destinations) add(d.position);
  for (auto& m : city.missionSpots) add(m.pose.position);
  for (auto& e : city.events) add(e.pose.position), add(e.destination.position), add(e.respawn.position);
  for (auto& z : city.netZones) add(z.pose.position);
  for (auto& t : city.tickets) add(t.position);
  for (auto& d : city.garageDoors) add(d.pose.position);
  for (auto& p : city.parking) add(p.pose.position);
  return out;
}

// Buildings and spots sorted into square cells, so that a question looks at its own
// neighbourhood only.
class Clearance {
 public:
  explicit Clearance(const CityData& city) : city_(city) {
    for (size_t i = 0; i < city.buildings.size(); ++i)
      if (city.buildings[i].baseY <= 0) {
        const Rect& r = city.buildings[i].footprint;
        for (int j = cell(r.min.y); j <= cell(r.max.y); ++j)
          for (int k = cell(r.min.x); k <= cell(r.max.x); ++k) buildings_[{k, j}].push_back(i);
      }
    for (glm::vec2 s : spotsOf(city)) spots_[{cell(s.x), cell(s.y)}].push_back(s);
  }
  // Free for a thing of this radius: its middle off every carriageway (a negative margin
  // widens the road), out of buildings, away from spots.
  bool free(glm::vec2 p, float radiusM) const {
    if (city_.roads.onCarriageway({p.x, 0, p.y}, -kFurnitureRoadClearM)) return false;
    const float reach = radiusM + kFurnitureSpotClearM;
    for (int j = cell(p.y - reach); j <= cell(p.y + reach); ++j)
      for (int k = cell(p.x - reach); k <= cell(p.x + reach); ++k) {
        if (auto b = buildings_.find({k, j}); b != buildings_.end())
          for (size_t i : b->second)
            if (city_.buildings[i].footprint.contains(p, radiusM)) return false;
        if (auto s = spots_.find({k, j}); s != spots_.end())
          for (glm::vec2 q : s->second)
            if (glm::distance(q, p) < reach) return false;
      }
    return true;
  }

 private:
  static constexpr float kCellM = 50;
  static int cell(float m) { return int(std::floor(m / kCellM)); }
  const CityData& city_;
  std::map<std::pair<int, int>, std::vector<size_t>> buildings_;
  std::map<std::pair<int, int>, std::vector<glm::vec2>> spots_;
};

void addProp(CityData& city, glm::vec2 p, float yawDeg, PropKind kind) {
  city.props.push_back({{at(p, kSidewalkY), yawDeg}, kind});
}

// ---------------------------------------------------------------- 2 crossings
// At each signalled crossing, on the right-hand corner of every approach: a street sign
// before the stop line and a pair of bollards where the pedestrian crossing meets the kerb.
void crossingFurniture(CityData& city, const Clearance& clear) {
  for (const Crossing& x : city.crossings)
    for (const auto* stops : {&x.stopsA, &x.stopsB})
      for (const StopBox& s : *stops) {
        const glm::vec3 dir = dirOfYaw(s.pose.yawDeg), r = rightOf(dir);
        const RoadPoint road = city.roads.nearest(s.pose.position);
        if (!road.valid()) continue;
        const float kerb = city.roads.edge(road.edge).halfWidthM();
        // The road's centre line at the stop box's back edge.
        const glm::vec3 back = s.pose.position - r * (s.sizeM.x / 2) - dir * (s.sizeM.z / 2);
        const glm::vec3 sign = back - dir * kSignBeforeStopM + r * (kerb + kKerbInsetM);
        if (clear.free({sign.x, sign.z}, 0.4f)) addProp(city, {sign.x, sign.z}, s.pose.yawDeg + 180, PropKind::Sign);
        for (float along : {0.4f, kZebraDepthM - 0.4f}) {
          const glm::vec3 b = back + dir * along + r * (kerb + kKerbInsetM);
          if (clear.free({b.x, b.z}, 0.2f)) addProp(city, {b.x, b.z}, 0, PropKind::Bollard);
        }
      }
}

// ---------------------------------------------------------------- 3 sidewalks and bus stops
// A hydrant on one side of each downtown and suburban block, near a corner.
void hydrants(CityData& city, const Clearance& clear, Rng& rng) {
  for (const Block& b : city.blocks) {
    const DistrictKind kind = city.districts[size_t(b.district)].kind;
    if (b.kind != BlockKind::Buildings || (kind != DistrictKind::Centre && kind != DistrictKind::Suburb)) continue;
    const glm::vec2 lo = b.area.min + glm::vec2(kKerbInsetM), hi = b.area.max - glm::vec2(kKerbInsetM);
    const float u = rng.between(0.15f, 0.3f);
    const glm::vec2 candidates[] = {{glm::mix(lo.x, hi.x, u), lo.y}, {glm::mix(lo.x, hi.x, 1 - u), hi.y},
                                    {lo.x, glm::mix(lo.y, hi.y, u)}, {hi.x, glm::mix(lo.y, hi.y, 1 - u)}};
    const glm::vec2 p = candidates[rng.range(0, 4)];
    if (clear.free(p, 0.3f)) addProp(city, p, rng.between(0, 360), PropKind::Hydrant);
  }
}

// Bus shelters mid-block on the right kerb of some downtown streets and boulevards, with a
// stop sign and a bin beside each.
void busStops(CityData& city, const Clearance& clear, Rng& rng) {
  const RoadGraph& roads = city.roads;
  for (size_t ei = 0; ei < roads.edges().size(); ++ei) {
    const RoadEdge& e = roads.edges()[ei];
    if (e.kind != RoadKind::Street && e.kind != RoadKind::Boulevard) continue;
    if (e.lengthM < 100 || !rng.chance(kBusStopShare)) continue;
    const RoadPoint mid = roads.pointOnEdge(int(ei), e.lengthM / 2);
    const float side = rng.chance(0.5f) ? 1.0f : -1.0f;
    const glm::vec3 r = rightOf(mid.direction) * side;
    const float depth = kBusShelterM.z;
    const glm::vec3 centre = mid.point + r * (e.halfWidthM() + kKerbInsetM + depth / 2);
    const glm::vec3 along = glm::normalize(mid.direction) * (kBusShelterM.x / 2 + 1.2f);
    bool ok = clear.free({centre.x, centre.z}, kBusShelterM.x / 2 + 0.5f);
    if (!ok) continue;
    city.busStops.push_back({{glm::vec3(centre.x, kSidewalkY, centre.z), yawOf(-r)}});
    const glm::vec3 sign = centre + along - r * (depth / 2 - 0.3f);
    const glm::vec3 bin = centre - along;
    if (clear.free({sign.x, sign.z}, 0.3f)) addProp(city, {sign.x, sign.z}, yawOf(mid.direction), PropKind::Sign);
    if (clear.free({bin.x, bin.z}, 0.4f)) addProp(city, {bin.x, bin.z}, yawOf(-r), PropKind::Bin);
  }
}

// ---------------------------------------------------------------- 4 bushes and hedges
// Parks: clumps of bushes along their edges, and round the odd tree inside.
void parkBushes(CityData& city, const Clearance& clear, Rng& rng) {
  for (const Block& b : city.blocks) {
    if (b.kind != BlockKind::Park) continue;
    const Rect inner{b.area.min + glm::vec2(kParkBushInsetM), b.area.max - glm::vec2(kParkBushInsetM)};
    const glm::vec2 size = inner.size();
    const float perimeter = 2 * (size.x + size.y);
    for (float s = rng.between(0, kBushClumpEveryM); s < perimeter; s += kBushClumpEveryM * rng.between(0.6f, 1.4f)) {
      // Walk the inner edge: south, east, north, west.
      glm::vec2 p = s < size.x                ? glm::vec2(inner.min.x + s, inner.min.y)
                    : s < size.x + size.y     ? glm::vec2(inner.max.x, inner.min.y + s - size.x)
                    : s < 2 * size.x + size.y ? glm::vec2(inner.max.x - (s - size.x - size.y), inner.max.y)
                                              : glm::vec2(inner.min.x, inner.max.y - (s - 2 * size.x - size.y));
      const int count = rng.range(2, 5);
      for (int k = 0; k < count; ++k) {
        const glm::vec2 q = p + glm::vec2(rng.between(-2.5f, 2.5f), rng.between(-2.5f, 2.5f));
        const float radius = rng.between(0.7f, 1.4f);
        if (inner.contains(q) && clear.free(q, radius)) city.bushes.push_back({at(q, kSidewalkY), radius});
      }
    }
  }
}

// Hedges along both sides of the ring road, in runs with gaps, clear of the roads that join
// it and of its lamps.
void ringHedges(CityData& city, const Clearance& clear, Rng& rng) {
  const RoadGraph& roads = city.roads;
  for (size_t ei = 0; ei < roads.edges().size(); ++ei) {
    const RoadEdge& e = roads.edges()[ei];
    if (e.kind != RoadKind::Ring) continue;
    for (float side : {1.0f, -1.0f})
      for (float s = kHedgeEndGapM; s + kHedgeRunM < e.lengthM - kHedgeEndGapM;
           s += kHedgeRunM + rng.between(kHedgeRunM * 0.3f, kHedgeRunM)) {
        // A run is cut into short pieces, so that it follows the ring's curve.
        for (float a = s; a < s + kHedgeRunM; a += kHedgePieceM) {
          const RoadPoint p0 = roads.pointOnEdge(int(ei), a), p1 = roads.pointOnEdge(int(ei), a + kHedgePieceM);
          const float off = e.halfWidthM() + kHedgeFromKerbM;
          const glm::vec3 from = p0.point + rightOf(p0.direction) * side * off;
          const glm::vec3 to = p1.point + rightOf(p1.direction) * side * off;
          const glm::vec3 mid = (from + to) * 0.5f;
          if (!clear.free({from.x, from.z}, 1) || !clear.free({to.x, to.z}, 1) || !clear.free({mid.x, mid.z}, 1))
            continue;
          city.hedges.push_back({glm::vec3(from.x, 0, from.z), glm::vec3(to.x, 0, to.z)});
        }
      }
  }
}

}  // namespace

void layFurnitureAndGreenery(CityData& city) {
  Rng rng(city.seed ^ 0xF00D5EEDull);
  const Clearance clear(city);
  crossingFurniture(city, clear);
  hydrants(city, clear, rng);
  busStops(city, clear, rng);
  parkBushes(city, clear, rng);
  ringHedges(city, clear, rng);
}

}  // namespace dd::city::detail
