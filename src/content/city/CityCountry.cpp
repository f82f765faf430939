// The land between the districts: what must stay flat is marked on a grid (roads with their
// verges, districts, water, and then what is built beside the roads), the distance from it
// lets hills rise only in the open country, and farms, hamlets, service stations,
// billboards, woods, a beach and piers fill the rest. Its own random sequence, laid after
// everything else, so that the city's lots, spots and traffic stay what they were.
//
// Sections: 1 noise · 2 the flat mask · 3 roadside · 4 farms · 5 the shore · 6 hills and woods
#include <algorithm>
#include <cmath>

#include "content/city/CityBuild.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityTuning.h"

namespace dd::city::detail {

namespace {

using namespace tuning;

// ---------------------------------------------------------------- 1 noise
float lattice(int i, int j, uint32_t seed) {
  uint32_t h = uint32_t(i) * 73856093u ^ uint32_t(j) * 19349663u ^ seed * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return float(h & 0xFFFFFFu) / float(0xFFFFFF);
}

// Smooth value noise in [0, 1] with features about `scaleM` apart.
float valueNoise(glm::vec2 p, float scaleM, uint32_t seed) {
  const glm::vec2 g = p / scaleM;
  const int i = int(std::floor(g.x)), j = int(std::floor(g.y));
  glm::vec2 f = g - glm::vec2(float(i), float(j));
  f = f * f * (3.0f - 2.0f * f);
  const float a = lattice(i, j, seed), b = lattice(i + 1, j, seed);
  const float c = lattice(i, j + 1, seed), d = lattice(i + 1, j + 1, seed);
  return glm::mix(glm::mix(a, b, f.x), glm::mix(c, d, f.x), f.y);
}

// How high the hills would stand here, before the flat parts hold them down.
float hillAmplitude(glm::vec2 p, uint32_t seed) {
  const float n = 0.55f * valueNoise(p, 2200, seed) + 0.3f * valueNoise(p, 900, seed + 1) +
                  0.15f * valueNoise(p, 350, seed + 2);
  return kHillMaxM * glm::smoothstep(kHillNoiseFrom, kHillNoiseTo, n);
}

float woodsNoise(glm::vec2 p, uint32_t seed) {
  return 0.6f * valueNoise(p, 1400, seed + 7) + 0.4f * valueNoise(p, 450, seed + 8);
}

// ---------------------------------------------------------------- 2 the flat mask
// Cells of the terrain grid that stay flat, and each cell's distance from the nearest one.
class FlatMask {
 public:
  explicit FlatMask(const Rect& land)
      : origin_(std::floor(land.min.x / kChunkM) * kChunkM, std::floor(land.min.y / kChunkM) * kChunkM),
        nx_(int(std::ceil((land.max.x - origin_.x) / Terrain::kCellM)) + 1),
        nz_(int(std::ceil((land.max.y - origin_.y) / Terrain::kCellM)) + 1),
        flat_(size_t(nx_ + 1) * size_t(nz_ + 1), 0) {}

  glm::vec2 origin() const { return origin_; }
  int cellsX() const { return nx_; }
  int cellsZ() const { return nz_; }
  glm::vec2 cornerAt(int i, int j) const { return origin_ + glm::vec2(float(i), float(j)) * Terrain::kCellM; }

  void rect(const Rect& r, float marginM) {
    const int i0 = std::max(0, int(std::floor((r.min.x - marginM - origin_.x) / Terrain::kCellM)));
    const int j0 = std::max(0, int(std::floor((r.min.y - marginM - origin_.y) / Terrain::kCellM)));
    const int i1 = std::min(nx_, int(std::ceil((r.max.x + marginM - origin_.x) / Terrain::kCellM)));
    const int j1 = std::min(nz_, int(std::ceil((r.max.y + marginM - origin_.y) / Terrain::kCellM)));
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) flat_[index(i, j)] = 1;
  }
  void disc(glm::vec2 c, float radiusM) { rect({c - glm::vec2(radiusM), c + glm::vec2(radiusM)}, 0); }
  void road(const RoadEdge& e, float vergeM) {
    for (size_t k = 1; k < e.points.size(); ++k) {
      const glm::vec2 a(e.points[k - 1].x, e.points[k - 1].z), b(e.points[k].x, e.points[k].z);
      const int steps = std::max(1, int(glm::distance(a, b) / (Terrain::kCellM / 2)));
      for (int s = 0; s <= steps; ++s) disc(glm::mix(a, b, float(s) / float(steps)), e.halfWidthM() + vergeM);
    }
  }

  // Metres from each grid corner to the nearest flat one (two chamfer passes).
  std::vector<float> distances() const {
    const float big = 1e9f, straight = Terrain::kCellM, diagonal = Terrain::kCellM * 1.4142f;
    std::vector<float> d(flat_.size());
    for (size_t k = 0; k < d.size(); ++k) d[k] = flat_[k] ? 0 : big;
    auto relax = [&](int i, int j, int di, int dj, float w) {
      const int a = i + di, b = j + dj;
      if (a < 0 || b < 0 || a > nx_ || b > nz_) return;
      d[index(i, j)] = std::min(d[index(i, j)], d[index(a, b)] + w);
    };
    for (int j = 0; j <= nz_; ++j)
      for (int i = 0; i <= nx_; ++i) {
        relax(i, j, -1, 0, straight), relax(i, j, 0, -1, straight);
        relax(i, j, -1, -1, diagonal), relax(i, j, 1, -1, diagonal);
      }
    for (int j = nz_; j >= 0; --j)
      for (int i = nx_; i >= 0; --i) {
        relax(i, j, 1, 0, straight), relax(i, j, 0, 1, straight);
        relax(i, j, 1, 1, diagonal), relax(i, j, -1, 1, diagonal);
      }
    return d;
  }
  float distanceAt(const std::vector<float>& d, glm::vec2 p) const {
    const int i = int(std::lround((p.x - origin_.x) / Terrain::kCellM));
    const int j = int(std::lround((p.y - origin_.y) / Terrain::kCellM));
    if (i < 0 || j < 0 || i > nx_ || j > nz_) return 0;
    return d[index(i, j)];
  }

 private:
  size_t index(int i, int j) const { return size_t(j) * size_t(nx_ + 1) + size_t(i); }
  glm::vec2 origin_;
  int nx_, nz_;
  std::vector<uint8_t> flat_;
};

// What the city itself keeps flat.
void markCity(const CityData& city, FlatMask& mask) {
  for (const RoadEdge& e : city.roads.edges()) mask.road(e, kRoadVergeM);
  for (const District& d : city.districts) mask.rect(d.area, kDistrictVergeM);
  for (const WaterArea& w : city.water) mask.rect(w.area, w.area.min.x > city.land.min.x ? kRiverVergeM : kCoastFlatM);
  for (const Bridge& b : city.bridges) mask.rect(b.deck, kRoadVergeM);
}

// Where nothing of the city or the country stands: off every road, out of the districts and
// the water.
class OpenLand {
 public:
  explicit OpenLand(const CityData& city)
      : city_(city),
        cellsX_(int(std::ceil(city.land.size().x / kCellM)) + 1),
        taken_(size_t(cellsX_) * size_t(int(std::ceil(city.land.size().y / kCellM)) + 1), 0) {}
  bool free(glm::vec2 p, float clearM) const {
    if (!city_.land.contains(p, -clearM)) return false;
    for (const District& d : city_.districts)
      if (d.area.contains(p, clearM)) return false;
    for (const WaterArea& w : city_.water)
      if (w.area.contains(p, clearM)) return false;
    if (city_.roads.onCarriageway({p.x, 0, p.y}, -clearM)) return false;
    const Span c = spanOf({p - glm::vec2(clearM), p + glm::vec2(clearM)});
    for (int j = c.j0; j <= c.j1; ++j)
      for (int i = c.i0; i <= c.i1; ++i)
        if (taken_[size_t(j) * size_t(cellsX_) + size_t(i)]) return false;
    return true;
  }
  // Free all over: sampled at least every `stepM` (no road is narrower), and nothing taken in it.
  bool freeRect(const Rect& r, float clearM, float stepM = 10) const {
    const Span c = spanOf({r.min - glm::vec2(clearM), r.max + glm::vec2(clearM)});
    for (int j = c.j0; j <= c.j1; ++j)
      for (int i = c.i0; i <= c.i1; ++i)
        if (taken_[size_t(j) * size_t(cellsX_) + size_t(i)]) return false;
    const glm::ivec2 steps = glm::max(glm::ivec2(1), glm::ivec2(glm::ceil(r.size() / stepM)));
    for (int j = 0; j <= steps.y; ++j)
      for (int i = 0; i <= steps.x; ++i)
        if (!free(glm::mix(r.min, r.max, glm::vec2(float(i) / float(steps.x), float(j) / float(steps.y))), clearM))
          return false;
    return true;
  }
  void take(const Rect& r) {
    const Span c = spanOf(r);
    for (int j = c.j0; j <= c.j1; ++j)
      for (int i = c.i0; i <= c.i1; ++i) taken_[size_t(j) * size_t(cellsX_) + size_t(i)] = 1;
  }

 private:
  static constexpr float kCellM = 10;  // what is taken is kept on a grid this fine
  struct Span {
    int i0, i1, j0, j1;  // inclusive
  };
  Span spanOf(const Rect& r) const {
    const glm::vec2 lo = (r.min - city_.land.min) / kCellM, hi = (r.max - city_.land.min) / kCellM;
    const int rows = int(taken_.size() / size_t(cellsX_));
    return {std::max(0, int(std::floor(lo.x))), std::min(cellsX_ - 1, int(std::floor(hi.x))),
            std::max(0, int(std::floor(lo.y))), std::min(rows - 1, int(std::floor(hi.y)))};
  }

  const CityData& city_;
  int cellsX_;
  std::vector<uint8_t> taken_;
};

Rect around(glm::vec2 c, float halfX, float halfZ) { return {c - glm::vec2(halfX, halfZ), c + glm::vec2(halfX, halfZ)}; }

// The axis-aligned box round a turned rectangle.
Rect boundsOf(glm::vec2 centre, float yawDeg, glm::vec2 size) {
  const glm::vec3 f = dirOfYaw(yawDeg), r = rightOf(f);
  const glm::vec2 half(std::fabs(r.x) * size.x / 2 + std::fabs(f.x) * size.y / 2,
                       std::fabs(r.z) * size.x / 2 + std::fabs(f.z) * size.y / 2);
  return around(centre, half.x, half.y);
}

bool corridor(RoadKind k) { return k == RoadKind::Highway || k == RoadKind::Ring || k == RoadKind::Link; }

// ---------------------------------------------------------------- 3 roadside
// Service stations on the highways, on alternate sides, with the lamps on their forecourt
// taken away.
void serviceStations(CityData& city, OpenLand& open, FlatMask& mask) {
  const RoadGraph& roads = city.roads;
  float side = 1;
  for (size_t ei = 0; ei < roads.edges().size(); ++ei) {
    const RoadEdge& e = roads.edges()[ei];
    if (e.kind != RoadKind::Highway) continue;
    for (float s = kStationFirstM; s < e.lengthM - kStationFirstM; s += kStationEveryM, side = -side) {
      const RoadPoint p = roads.pointOnEdge(int(ei), s);
      const glm::vec3 r = rightOf(p.direction) * side;
      const ServiceStation st{{p.point + r * (e.halfWidthM() + kStationSizeM.y / 2), yawOf(-r)}, kStationSizeM};
      const glm::vec2 c(st.pose.position.x, st.pose.position.z);
      const Rect fp = boundsOf(c, st.pose.yawDeg, {kStationSizeM.x, kStationSizeM.y});
      // The forecourt touches its own road; behind it the land must be open.
      const glm::vec3 behind = st.pose.position + r * (kStationSizeM.y / 2);
      const glm::vec3 along = glm::normalize(p.direction) * (kStationSizeM.x / 2);
      bool clear = city.districtAt(c) < 0;
      for (glm::vec3 q : {behind, behind + along, behind - along}) clear = clear && open.free({q.x, q.z}, 10);
      if (!clear) continue;
      city.stations.push_back(st);
      open.take(fp);
      mask.rect(fp, kSiteVergeM);
      std::erase_if(city.lamps, [&](const StreetLamp& l) { return fp.contains({l.pose.position.x, l.pose.position.z}, 2); });
    }
  }
}

// Hamlets along the corridors: a row or two of houses set back from the road, facing it,
// each with a tree in its garden. Where a district's edge runs beside the road (the ring
// road, inside downtown's margin), the houses step back until they are out of it.
void hamlets(CityData& city, OpenLand& open, FlatMask& mask, Rng& rng) {
  const glm::vec3 walls[] = {{0.92f, 0.88f, 0.78f}, {0.85f, 0.80f, 0.70f}, {0.78f, 0.84f, 0.88f},
                             {0.95f, 0.92f, 0.86f}, {0.88f, 0.74f, 0.62f}};
  const glm::vec3 roofs[] = {{0.55f, 0.25f, 0.18f}, {0.32f, 0.30f, 0.32f}, {0.45f, 0.30f, 0.22f}};
  const RoadGraph& roads = city.roads;
  for (size_t ei = 0; ei < roads.edges().size(); ++ei) {
    const RoadEdge& e = roads.edges()[ei];
    if (!corridor(e.kind)) continue;
    for (float s = rng.between(200, 600); s < e.lengthM - 150; s += rng.between(kHamletEveryM * 0.6f, kHamletEveryM * 1.4f)) {
      const float side = rng.chance(0.5f) ? 1.0f : -1.0f;
      const int houses = rng.range(6, 15), rows = rng.chance(0.6f) ? 2 : 1;
      for (int row = 0; row < rows; ++row)
        for (int k = 0; k < houses; ++k) {
          const RoadPoint p = roads.pointOnEdge(int(ei), s + float(k) * kHouseSpacingM);
          if (p.alongM >= e.lengthM - 1) break;
          const glm::vec3 r = rightOf(p.direction) * side;
          const glm::vec3 size(rng.between(8, 12), rng.between(3, 5.5f), rng.between(7, 10));
          for (float stepBack = 0; stepBack <= 2 * kHouseStepBackM; stepBack += kHouseStepBackM) {
            const float setback = e.halfWidthM() + kHouseSetbackM + stepBack + float(row) * kHouseRowM + size.z / 2;
            const glm::vec3 foot = p.point + r * setback;
            const glm::vec2 c(foot.x, foot.z);
            const Rect fp = boundsOf(c, yawOf(-r), {size.x, size.z});
            if (!open.freeRect(fp, kHouseClearM)) continue;
            city.countryBuildings.push_back({{foot, yawOf(-r)}, size, walls[rng.range(0, 5)], roofs[rng.range(0, 3)],
                                             CountryBuildingKind::House});
            open.take(fp);
            mask.rect(fp, kSiteVergeM);
            const glm::vec3 garden = foot + r * (size.z / 2 + 6) + rightOf(r) * rng.between(-3, 3);
            if (open.free({garden.x, garden.z}, 2)) city.woodland.push_back({garden, rng.between(6, 10), true});
            break;
          }
        }
    }
  }
}

// Billboards facing the traffic on the highways and the ring.
void billboards(CityData& city, OpenLand& open, FlatMask& mask, Rng& rng) {
  const glm::vec3 colours[] = {{0.90f, 0.20f, 0.15f}, {0.15f, 0.35f, 0.80f}, {0.95f, 0.70f, 0.10f},
                               {0.10f, 0.60f, 0.35f}, {0.55f, 0.20f, 0.60f}};
  const RoadGraph& roads = city.roads;
  for (size_t ei = 0; ei < roads.edges().size(); ++ei) {
    const RoadEdge& e = roads.edges()[ei];
    if (e.kind != RoadKind::Highway && e.kind != RoadKind::Ring) continue;
    for (float s = rng.between(100, 400); s < e.lengthM - 100; s += rng.between(kBillboardEveryM * 0.7f, kBillboardEveryM * 1.3f)) {
      const RoadPoint p = roads.pointOnEdge(int(ei), s);
      const float side = rng.chance(0.5f) ? 1.0f : -1.0f;
      const glm::vec3 r = rightOf(p.direction) * side;
      const glm::vec3 foot = p.point + r * (e.halfWidthM() + kBillboardFromKerbM);
      const glm::vec2 c(foot.x, foot.z);
      if (!open.free(c, 8)) continue;
      // The board faces the traffic that comes toward it on its own side, turned a little to the road.
      const glm::vec3 facing = glm::normalize(-p.direction * side - r * 0.35f);
      city.billboards.push_back({{foot, yawOf(facing)}, colours[rng.range(0, 5)], colours[rng.range(0, 5)]});
      open.take(around(c, 7, 7));
      mask.disc(c, 10);
    }
  }
}

// ---------------------------------------------------------------- 4 farms
// On the open plains (where no hill would rise), a farm of a few fields in a fence with its
// yard of house, barn and silo in one corner.
void farms(CityData& city, OpenLand& open, FlatMask& mask, Rng& rng, uint32_t noiseSeed) {
  const glm::vec3 crops[] = {{0.78f, 0.68f, 0.32f}, {0.45f, 0.58f, 0.25f}, {0.50f, 0.38f, 0.25f},
                             {0.86f, 0.80f, 0.25f}, {0.58f, 0.66f, 0.35f}, {0.66f, 0.55f, 0.30f}};
  for (float z = city.land.min.y + kFarmPitchM / 2; z < city.land.max.y; z += kFarmPitchM)
    for (float x = city.land.min.x + kFarmPitchM / 2; x < city.land.max.x; x += kFarmPitchM) {
      const glm::vec2 c = glm::vec2(x, z) + glm::vec2(rng.between(-60, 60), rng.between(-60, 60));
      const Rect area = around(c, rng.between(120, 190), rng.between(100, 160));
      if (woodsNoise(c, noiseSeed) > kWoodsNoiseFrom) continue;
      bool plain = true;
      for (float sz = area.min.y; sz <= area.max.y && plain; sz += 40)
        for (float sx = area.min.x; sx <= area.max.x && plain; sx += 40) plain = hillAmplitude({sx, sz}, noiseSeed) <= 0;
      if (!plain || !rng.chance(kFarmShare) || !open.freeRect(area, kFarmClearM, 40)) continue;
      open.take(area);
      mask.rect(area, kSiteVergeM);
      // A strip at one end along the long side holds the yard; fields cut up the rest.
      const bool alongX = area.size().x >= area.size().y;
      const bool yardFirst = rng.chance(0.5f);
      const float lo = alongX ? area.min.x : area.min.y, hi = alongX ? area.max.x : area.max.y;
      const float fieldsLo = yardFirst ? lo + kFarmYardM : lo, fieldsHi = yardFirst ? hi : hi - kFarmYardM;
      const float yardAt = yardFirst ? lo : hi - kFarmYardM;
      const glm::vec2 yardMin = alongX ? glm::vec2(yardAt, rng.chance(0.5f) ? area.min.y : area.max.y - kFarmYardM)
                                       : glm::vec2(rng.chance(0.5f) ? area.min.x : area.max.x - kFarmYardM, yardAt);
      const Rect yard{yardMin, yardMin + glm::vec2(kFarmYardM)};
      city.farms.push_back({area, yard});
      const int fields = rng.range(2, 5);
      for (int k = 0; k < fields; ++k) {
        const float a = glm::mix(fieldsLo, fieldsHi, float(k) / float(fields));
        const float b = glm::mix(fieldsLo, fieldsHi, float(k + 1) / float(fields));
        const Rect f = alongX ? Rect{{a, area.min.y}, {b, area.max.y}} : Rect{{area.min.x, a}, {area.max.x, b}};
        const Rect inner{f.min + glm::vec2(kFieldMarginM), f.max - glm::vec2(kFieldMarginM)};
        if (inner.size().x > 10 && inner.size().y > 10)
          city.fields.push_back({inner, crops[rng.range(0, 6)], rng.chance(0.5f)});
      }
      const glm::vec2 yc = yard.centre();
      const float facing = rng.between(0, 4) * 90;
      city.countryBuildings.push_back({{at(yc + glm::vec2(-12, -10)), facing}, {10, 5, 8}, {0.92f, 0.90f, 0.84f},
                                       {0.50f, 0.22f, 0.16f}, CountryBuildingKind::House});
      city.countryBuildings.push_back({{at(yc + glm::vec2(10, 8)), facing}, {16, 7, 22}, {0.62f, 0.20f, 0.16f},
                                       {0.32f, 0.32f, 0.34f}, CountryBuildingKind::Barn});
      city.countryBuildings.push_back({{at(yc + glm::vec2(-14, 14)), 0}, {5, 12, 5}, {0.75f, 0.76f, 0.78f},
                                       {0.6f, 0.6f, 0.62f}, CountryBuildingKind::Silo});
    }
}

// ---------------------------------------------------------------- 5 the shore
// A beach along the coast north of the port, with piers out into the sea.
void shore(CityData& city) {
  const Rect port = city.districts[1].area;
  const Rect beach{{kQuayX, port.max.y + kBeachFromPortM}, {kQuayX + kBeachWidthM, city.land.max.y - 50}};
  if (beach.size().y <= 0) return;
  city.beaches.push_back(beach);
  for (float z = beach.min.y + kPierEveryM / 2; z < beach.max.y - 100; z += kPierEveryM)
    city.piers.push_back({{glm::vec3(kQuayX, 0, z), -90}, kPierLengthM, kPierWidthM});
}

// ---------------------------------------------------------------- 6 hills and woods
Terrain hills(const FlatMask& mask, const std::vector<float>& d, uint32_t noiseSeed) {
  std::vector<float> heights(d.size());
  for (int j = 0; j <= mask.cellsZ(); ++j)
    for (int i = 0; i <= mask.cellsX(); ++i) {
      const size_t k = size_t(j) * size_t(mask.cellsX() + 1) + size_t(i);
      heights[k] = hillAmplitude(mask.cornerAt(i, j), noiseSeed) * glm::smoothstep(0.0f, kHillRampM, d[k]);
    }
  return Terrain(mask.origin(), mask.cellsX(), mask.cellsZ(), std::move(heights));
}

// Woods where the woods noise is high, and on hillsides a little more readily; their trees
// stand on the ground's height.
// `d`: each grid corner's distance from flat ground, which keeps them off roads and sites.
void woods(CityData& city, const FlatMask& mask, const std::vector<float>& d, Rng& rng, uint32_t noiseSeed) {
  for (float z = city.land.min.y; z < city.land.max.y; z += kWoodSpacingM)
    for (float x = city.land.min.x; x < city.land.max.x; x += kWoodSpacingM) {
      const glm::vec2 p = glm::vec2(x, z) + glm::vec2(rng.between(-0.4f, 0.4f), rng.between(-0.4f, 0.4f)) * kWoodSpacingM;
      const float n = woodsNoise(p, noiseSeed);
      const float threshold = city.terrain.heightAt(p) > 2 ? kWoodsNoiseFrom - 0.06f : kWoodsNoiseFrom;
      if (n < threshold || mask.distanceAt(d, p) < kWoodClearM || !city.land.contains(p, -kWoodClearM)) continue;
      const bool seenClose = mask.distanceAt(d, p) < kWoodNearRoadM;
      city.woodland.push_back({at(p, city.terrain.heightAt(p)), rng.between(8, 15), seenClose});
    }
}

// Loose trees along the corridors, in the open land between the verge and the fields.
void roadsideTrees(CityData& city, const OpenLand& open, Rng& rng) {
  const RoadGraph& roads = city.roads;
  for (size_t ei = 0; ei < roads.edges().size(); ++ei) {
    const RoadEdge& e = roads.edges()[ei];
    if (!corridor(e.kind)) continue;
    for (float s = rng.between(0, kRoadsideTreeEveryM); s < e.lengthM; s += kRoadsideTreeEveryM)
      for (float side : {1.0f, -1.0f}) {
        if (!rng.chance(kRoadsideTreeShare)) continue;
        const RoadPoint p = roads.pointOnEdge(int(ei), s);
        const glm::vec3 foot = p.point + rightOf(p.direction) * side * (e.halfWidthM() + rng.between(18, 70));
        const glm::vec2 xz(foot.x, foot.z);
        if (!open.free(xz, 6)) continue;
        city.woodland.push_back({at(xz, city.terrain.heightAt(xz)), rng.between(7, 13), true});
      }
  }
}

}  // namespace

void layCountryside(CityData& city) {
  Rng rng(city.seed ^ 0xC0C0A5EEDull);
  const auto noiseSeed = uint32_t(city.seed * 2654435761u + 99u);
  FlatMask mask(city.land);
  markCity(city, mask);
  OpenLand open(city);
  serviceStations(city, open, mask);
  hamlets(city, open, mask, rng);
  billboards(city, open, mask, rng);
  farms(city, open, mask, rng, noiseSeed);
  shore(city);
  for (const Rect& b : city.beaches) mask.rect(b, kRoadVergeM);
  const std::vector<float> distances = mask.distances();
  city.terrain = hills(mask, distances, noiseSeed);
  // Garden trees stand on flat ground already; the woods follow the hills.
  woods(city, mask, distances, rng, noiseSeed);
  roadsideTrees(city, open, rng);
}

}  // namespace dd::city::detail
