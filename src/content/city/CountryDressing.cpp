// The country's geometry. Hills are a grid per chunk (shared corners, smooth normals) drawn a
// hair under the flat ground's level where they meet it, as the flat ground is; fields and
// forecourts take the ground's place rather than lying over it, so no pixel is shaded twice.
//
// Sections: 1 hills · 2 farms · 3 buildings · 4 roadside · 5 woods · 6 the shore
#include "content/city/CountryDressing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/city/CityTuning.h"
#include "engine/core/MathUtil.h"

namespace dd::city {

namespace {

using namespace tuning;

constexpr float kGroundDrawY = -0.02f;  // the flat ground's drawn level
// The grass is left out only under wholly covered cells: what lies on it stands a little
// above it, or the two fight along the edges in a saw-tooth.
constexpr float kFieldOverGroundM = 0.04f;
constexpr float kTrackOverGroundM = 0.07f;
constexpr float kGroundUvScale = 0.05f; // as the flat ground maps its mottle
const glm::vec3 kGrass(0.42f, 0.58f, 0.30f), kUpland(0.40f, 0.50f, 0.27f), kScree(0.52f, 0.48f, 0.36f);
const glm::vec4 kTimber(0.50f, 0.38f, 0.26f, 1), kFencePost(0.42f, 0.33f, 0.24f, 1);

glm::vec3 flatRight(glm::vec3 d) { return glm::normalize(glm::vec3(d.z, 0, -d.x)); }

std::array<glm::vec2, 4> cornersOf(const Rect& r) {
  return {r.min, glm::vec2(r.min.x, r.max.y), r.max, glm::vec2(r.max.x, r.min.y)};
}

// A flat axis-aligned rectangle at height y.
void flatRect(ShapeKit& kit, const Rect& r, float y, glm::vec4 colour) {
  kit.quad({glm::vec3(r.min.x, y, r.min.y), glm::vec3(r.min.x, y, r.max.y), glm::vec3(r.max.x, y, r.max.y),
            glm::vec3(r.max.x, y, r.min.y)}, colour);
}

// ---------------------------------------------------------------- 1 hills
// Greener low down, drier on the tops, bare where steep.
glm::vec3 hillColour(float heightM, glm::vec3 normal) {
  const float up = glm::clamp(heightM / kHillMaxM, 0.0f, 1.0f);
  const float steep = glm::smoothstep(0.82f, 0.6f, normal.y);
  return glm::mix(glm::mix(kGrass, kUpland, up), kScree, steep * glm::smoothstep(0.0f, 4.0f, heightM));
}

void hills(const CityData& city, ShapeKit& kit, CountryGround& out) {
  const Terrain& t = city.terrain;
  if (t.empty()) return;
  const int perTile = int(kChunkM / Terrain::kCellM);
  for (int tj = 0; tj * perTile < t.cellsZ(); ++tj)
    for (int ti = 0; ti * perTile < t.cellsX(); ++ti) {
      const int i0 = ti * perTile, j0 = tj * perTile;
      bool any = false;
      for (int j = j0; j <= j0 + perTile && !any; ++j)
        for (int i = i0; i <= i0 + perTile && !any; ++i) any = t.corner(i, j) > 0;
      if (!any) continue;
      const glm::vec2 tileMin = t.origin() + glm::vec2(float(i0), float(j0)) * Terrain::kCellM;
      const glm::vec3 anchor(tileMin.x + kChunkM / 2, 0, tileMin.y + kChunkM / 2);
      const glm::ivec2 cell = ShapeKit::cellOf(anchor);
      out.hillTiles.insert({cell.x, cell.y});
      TriangleList drawn;
      std::vector<glm::vec3> solid;
      std::vector<uint32_t> solidIndices;
      const int side = perTile + 1;
      for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
          const float h = t.corner(i0 + i, j0 + j);
          const glm::vec2 p = tileMin + glm::vec2(float(i), float(j)) * Terrain::kCellM;
          const glm::vec3 n = t.cornerNormal(i0 + i, j0 + j);
          drawn.vertices.push_back({glm::vec3(p.x, h + kGroundDrawY, p.y), n, p * kGroundUvScale,
                                    glm::vec4(hillColour(h, n), 1)});
          solid.push_back(glm::vec3(p.x, h, p.y));
        }
      for (int j = 0; j < perTile; ++j)
        for (int i = 0, flatFrom = -1; i <= perTile; ++i) {
          const bool raised = i < perTile && (t.corner(i0 + i, j0 + j) > 0 || t.corner(i0 + i + 1, j0 + j) > 0 ||
                                              t.corner(i0 + i, j0 + j + 1) > 0 || t.corner(i0 + i + 1, j0 + j + 1) > 0);
          // A run of flat cells collides as one quad, which keeps the walk-on mesh small.
          if (!raised && i < perTile) {
            if (flatFrom < 0) flatFrom = i;
            continue;
          }
          if (flatFrom >= 0) {
            const auto a = uint32_t(j * side + flatFrom), b = uint32_t(j * side + i);
            for (uint32_t k : {a, a + uint32_t(side), b + uint32_t(side), a, b + uint32_t(side), b}) solidIndices.push_back(k);
            flatFrom = -1;
          }
          if (i == perTile) continue;
          const auto a = uint32_t(j * side + i), b = a + 1, c = a + uint32_t(side) + 1, d = a + uint32_t(side);
          // Split along (i, j)-(i + 1, j + 1), as Terrain::heightAt reads the cell; the
          // corners run as the flat ground's quads do, so the faces look up.
          for (uint32_t k : {a, d, c, a, c, b}) solidIndices.push_back(k);
          for (uint32_t k : {a, d, c, a, c, b}) drawn.indices.push_back(k);
          const glm::vec2 lo = tileMin + glm::vec2(float(i), float(j)) * Terrain::kCellM;
          out.coveredRects.push_back({lo, lo + glm::vec2(Terrain::kCellM)});
        }
      kit.use(Surface::Ground, PieceDetail::Both, kGroundUvScale).triangles(drawn, anchor);
      kit.groundTriangles(anchor, solid, solidIndices);
    }
}

// ---------------------------------------------------------------- 2 farms
// Fields in rows of two shades; a fence of posts and two rails round each farm, a track from
// its yard to the road.
void fields(const CityData& city, ShapeKit& kit, CountryGround& out) {
  constexpr float kRowM = 6;
  kit.use(Surface::Ground, PieceDetail::Both, kGroundUvScale);
  for (const Field& f : city.fields) {
    out.coveredRects.push_back(f.area);
    const float length = f.rowsAlongX ? f.area.size().y : f.area.size().x;
    const int rows = std::max(1, int(length / kRowM));
    for (int k = 0; k < rows; ++k) {
      const float a = float(k) / float(rows), b = float(k + 1) / float(rows);
      Rect row = f.area;
      if (f.rowsAlongX)
        row.min.y = glm::mix(f.area.min.y, f.area.max.y, a), row.max.y = glm::mix(f.area.min.y, f.area.max.y, b);
      else
        row.min.x = glm::mix(f.area.min.x, f.area.max.x, a), row.max.x = glm::mix(f.area.min.x, f.area.max.x, b);
      flatRect(kit, row, kGroundDrawY + kFieldOverGroundM, glm::vec4(f.colour * (k % 2 ? 0.88f : 1.0f), 1));
    }
  }
}

// Only farms a road passes near are fenced: from anywhere else a fence is thinner than a
// pixel, and thousands of posts would cost memory for nothing.
bool fenced(const CityData& city, const Farm& farm) {
  const glm::vec2 middle = farm.area.centre();
  return city.roads.nearest({middle.x, 0, middle.y}).distanceM <= kFencedNearRoadM + glm::length(farm.area.size()) / 2;
}

// A fenced farm's track runs straight from its yard, clear of the buildings round the yard's
// middle, to the edge of the nearest road, through a gate in the fence.
struct FarmTrack {
  glm::vec2 from, gate, to;
};
constexpr float kTrackFromYardM = 28;  // past the barn's far corner
constexpr float kTrackWidthM = 3.5f;
constexpr float kGateM = 5;

FarmTrack trackOf(const CityData& city, const Farm& farm) {
  const glm::vec2 middle = farm.yard.centre();
  const RoadPoint road = city.roads.nearest({middle.x, 0, middle.y});
  const glm::vec2 centre(road.point.x, road.point.z);
  const glm::vec2 dir = glm::normalize(centre - middle);
  // Where the line leaves the fenced rectangle.
  auto exitAlong = [](float from, float d, float lo, float hi) {
    return std::abs(d) < 1e-6f ? std::numeric_limits<float>::max() : ((d > 0 ? hi : lo) - from) / d;
  };
  const float out = std::min(exitAlong(middle.x, dir.x, farm.area.min.x, farm.area.max.x),
                             exitAlong(middle.y, dir.y, farm.area.min.y, farm.area.max.y));
  const float roadEdge = glm::distance(centre, middle) - city.roads.edge(road.edge).halfWidthM();
  return {middle + dir * std::min(kTrackFromYardM, out), middle + dir * out, middle + dir * roadEdge};
}

// Posts and two rails from a to b, solid as a hedge is.
void fenceRun(ShapeKit& kit, glm::vec2 a, glm::vec2 b) {
  constexpr float kPostEveryM = 8, kHeightM = 1.2f;
  constexpr float kColliderThickM = 0.2f;
  const float length = glm::distance(a, b);
  if (length < 0.5f) return;
  const glm::vec3 dir = glm::vec3(b.x - a.x, 0, b.y - a.y) / length;
  for (float s = 0; s < length; s += kPostEveryM) {
    const glm::vec2 p = a + (b - a) * (s / length);
    kit.box({p.x, 0, p.y}, 0, {0.12f, kHeightM, 0.12f}, kFencePost);
  }
  const glm::vec2 mid = (a + b) * 0.5f;
  for (float y : {0.5f, 1.0f})
    kit.box({mid.x, y, mid.y}, yawOf(dir), {0.05f, 0.08f, length}, kTimber);
  kit.solidBox({mid.x, 0, mid.y}, yawOf(dir), {kColliderThickM, kHeightM, length});
}

// The fence round each fenced farm, open where its track passes.
void fences(const CityData& city, ShapeKit& kit) {
  kit.use(Surface::Painted, PieceDetail::NearOnly);
  for (const Farm& farm : city.farms) {
    if (!fenced(city, farm)) continue;
    const glm::vec2 gate = trackOf(city, farm).gate;
    const auto c = cornersOf(farm.area);
    for (size_t k = 0; k < 4; ++k) {
      const glm::vec2 a = c[k], b = c[(k + 1) % 4];
      const glm::vec2 along = glm::normalize(b - a);
      const float at = glm::dot(gate - a, along);
      const bool gateHere = glm::length(gate - (a + along * at)) < 0.5f && at > 0 && at < glm::distance(a, b);
      if (!gateHere) {
        fenceRun(kit, a, b);
        continue;
      }
      fenceRun(kit, a, a + along * std::max(at - kGateM / 2, 0.0f));
      fenceRun(kit, a + along * std::min(at + kGateM / 2, glm::distance(a, b)), b);
    }
  }
}

// The tracks: bare earth laid over the grass and the fields, on the ground's own height.
void farmTracks(const CityData& city, ShapeKit& kit) {
  constexpr float kPieceM = 20;
  const glm::vec4 earth(0.44f, 0.37f, 0.27f, 1);
  kit.use(Surface::Ground, PieceDetail::Both, kGroundUvScale);
  for (const Farm& farm : city.farms) {
    if (!fenced(city, farm)) continue;
    const FarmTrack t = trackOf(city, farm);
    const float length = glm::distance(t.from, t.to);
    if (length < 1) continue;
    const glm::vec2 dir = (t.to - t.from) / length, side = glm::vec2(dir.y, -dir.x) * (kTrackWidthM / 2);
    const int pieces = std::max(1, int(std::ceil(length / kPieceM)));
    auto at = [&](float s, float across) {
      const glm::vec2 p = t.from + dir * s + side * across;
      return glm::vec3(p.x, city.terrain.heightAt(p) + kGroundDrawY + kTrackOverGroundM, p.y);
    };
    for (int k = 0; k < pieces; ++k) {
      const float s0 = length * float(k) / float(pieces), s1 = length * float(k + 1) / float(pieces);
      kit.quad({at(s0, -1), at(s1, -1), at(s1, 1), at(s0, 1)}, earth);
    }
  }
}

// ---------------------------------------------------------------- 3 buildings
void windowsAndDoor(ShapeKit& kit, const CountryBuilding& b) {
  const glm::vec3 f = dirOfYaw(b.pose.yawDeg), r = flatRight(f);
  const glm::vec3 front = b.pose.position + f * (b.sizeM.z / 2 + 0.03f);
  const glm::vec4 dark(0.18f, 0.2f, 0.24f, 1), door(0.35f, 0.22f, 0.15f, 1);
  kit.box(front, b.pose.yawDeg, {1.1f, 2.1f, 0.06f}, door);
  for (float side : {-1.0f, 1.0f})
    kit.box(front + r * (side * b.sizeM.x * 0.3f) + glm::vec3(0, 1.0f, 0), b.pose.yawDeg, {1.4f, 1.2f, 0.06f}, dark);
}

void silo(ShapeKit& kit, const CountryBuilding& b) {
  constexpr int kSides = 8;
  const float radius = b.sizeM.x / 2;
  const glm::vec3 foot = b.pose.position;
  const glm::vec4 wall(b.wall, 1);
  for (int k = 0; k < kSides; ++k) {
    const float a0 = float(k) / kSides * 2 * kPi, a1 = float(k + 1) / kSides * 2 * kPi;
    const glm::vec3 p0 = foot + radius * glm::vec3(std::cos(a0), 0, std::sin(a0));
    const glm::vec3 p1 = foot + radius * glm::vec3(std::cos(a1), 0, std::sin(a1));
    const glm::vec3 up(0, b.sizeM.y, 0);
    const glm::vec3 out = (p0 + p1) * 0.5f - foot;
    kit.triangle(p0, p0 + up, p1 + up, out, wall);
    kit.triangle(p0, p1 + up, p1, out, wall);
    kit.triangle(foot + up + glm::vec3(0, radius * 0.6f, 0), p0 + up, p1 + up, out + glm::vec3(0, radius, 0),
                 glm::vec4(b.roof, 1));
  }
}

void countryBuildings(const CityData& city, ShapeKit& kit) {
  for (const CountryBuilding& b : city.countryBuildings) {
    kit.use(Surface::Painted);
    if (b.kind == CountryBuildingKind::Silo) {
      silo(kit, b);
    } else {
      kit.box(b.pose.position, b.pose.yawDeg, b.sizeM, glm::vec4(b.wall, 1));
      if (b.kind != CountryBuildingKind::Shop)
        kit.gable(b.pose.position + glm::vec3(0, b.sizeM.y, 0), b.pose.yawDeg + 90, {b.sizeM.z, 0, b.sizeM.x},
                  b.sizeM.x * 0.3f, glm::vec4(b.roof, 1), glm::vec4(b.wall, 1));
      kit.use(Surface::Painted, PieceDetail::NearOnly);
      if (b.kind == CountryBuildingKind::House) windowsAndDoor(kit, b);
    }
    kit.solidBox(b.pose.position, b.pose.yawDeg, b.sizeM);
  }
}

// ---------------------------------------------------------------- 4 roadside
// A forecourt of asphalt from the kerb, a canopy on four pillars over two pump islands, a
// shop at the back and a tall sign at the road.
void stations(const CityData& city, ShapeKit& kit, CountryGround& out) {
  const glm::vec4 asphalt(0.32f, 0.32f, 0.34f, 1), canopy(0.94f, 0.94f, 0.92f, 1), band(0.85f, 0.18f, 0.12f, 1);
  const glm::vec4 pillar(0.8f, 0.8f, 0.8f, 1), shop(0.86f, 0.84f, 0.80f, 1), glass(0.28f, 0.34f, 0.42f, 1);
  constexpr float kRoadY = 0.02f, kCanopyY = 5.2f;
  for (const ServiceStation& s : city.stations) {
    const glm::vec3 toRoad = dirOfYaw(s.pose.yawDeg), along = flatRight(toRoad), c = s.pose.position;
    const glm::vec3 hx = along * (s.sizeM.x / 2), hz = toRoad * (s.sizeM.y / 2);
    kit.use(Surface::Road);
    const std::array<glm::vec3, 4> court{c - hx - hz + glm::vec3(0, kRoadY, 0), c - hx + hz + glm::vec3(0, kRoadY, 0),
                                         c + hx + hz + glm::vec3(0, kRoadY, 0), c + hx - hz + glm::vec3(0, kRoadY, 0)};
    // Wound to face up whichever way the station turns.
    if (glm::cross(court[1] - court[0], court[2] - court[0]).y > 0)
      kit.quad(court, asphalt);
    else
      kit.quad({court[3], court[2], court[1], court[0]}, asphalt);
    std::array<glm::vec2, 4> flat;
    for (size_t k = 0; k < 4; ++k) flat[k] = {court[k].x, court[k].z};
    out.covered.push_back(flat);
    kit.use(Surface::Painted);
    const float yaw = s.pose.yawDeg;
    kit.box(c + glm::vec3(0, kCanopyY, 0), yaw, {24, 0.7f, 12}, canopy);
    kit.box(c + glm::vec3(0, kCanopyY + 0.1f, 0), yaw, {24.1f, 0.4f, 12.1f}, band);
    const glm::vec3 shopAt = c - toRoad * (s.sizeM.y / 2 - 5.5f);
    kit.box(shopAt, yaw, {18, 4.5f, 9}, shop);
    kit.box(shopAt + toRoad * 4.52f + glm::vec3(0, 0.4f, 0), yaw, {14, 2.4f, 0.05f}, glass);
    kit.solidBox(shopAt, yaw, {18, 4.5f, 9});
    const glm::vec3 pylon = c + toRoad * (s.sizeM.y / 2 - 2) + hx * 0.9f;
    kit.box(pylon, yaw, {0.5f, 9, 0.5f}, pillar);
    kit.box(pylon + glm::vec3(0, 7.5f, 0), yaw, {3, 2.2f, 0.4f}, band);
    kit.solidBox(pylon, yaw, {0.5f, 9, 0.5f});
    for (float x : {-10.0f, 10.0f})
      for (float z : {-5.0f, 5.0f}) {
        const glm::vec3 p = c + along * x + toRoad * z;
        kit.box(p, yaw, {0.5f, kCanopyY, 0.5f}, pillar);
        kit.solidBox(p, yaw, {0.5f, kCanopyY, 0.5f});
      }
    kit.use(Surface::Painted, PieceDetail::NearOnly);
    for (float x : {-5.0f, 5.0f}) {
      const glm::vec3 island = c + along * x;
      kit.box(island, yaw, {1.2f, 0.15f, 6}, pillar);
      for (float z : {-1.5f, 1.5f}) kit.box(island + toRoad * z, yaw, {0.8f, 1.7f, 0.5f}, band);
      kit.solidBox(island, yaw, {1.2f, 1.7f, 6});
    }
  }
}

// Two legs and a board of two colours, a white panel on it; the back plain.
void billboards(const CityData& city, ShapeKit& kit) {
  constexpr float kWidthM = 12, kBoardM = 4, kLiftM = 5;
  for (const Billboard& b : city.billboards) {
    const glm::vec3 f = dirOfYaw(b.pose.yawDeg), r = flatRight(f), foot = b.pose.position;
    kit.use(Surface::Painted);
    for (float side : {-1.0f, 1.0f}) {
      kit.box(foot + r * (side * kWidthM * 0.3f), b.pose.yawDeg, {0.35f, kLiftM, 0.35f}, kStreetMetal);
      kit.solidBox(foot + r * (side * kWidthM * 0.3f), b.pose.yawDeg, {0.35f, kLiftM, 0.35f});
    }
    kit.box(foot + glm::vec3(0, kLiftM, 0), b.pose.yawDeg, {kWidthM, kBoardM, 0.3f}, glm::vec4(b.colourA, 1));
    kit.box(foot + glm::vec3(0, kLiftM + 0.5f, 0) + f * 0.16f + r * 2.0f, b.pose.yawDeg, {6, 3, 0.02f},
            glm::vec4(b.colourB, 1));
    kit.box(foot + glm::vec3(0, kLiftM + 1.2f, 0) + f * 0.18f - r * 3.6f, b.pose.yawDeg, {3.2f, 1.6f, 0.02f},
            glm::vec4(0.97f, 0.97f, 0.95f, 1));
  }
}

// ---------------------------------------------------------------- 5 woods
// Near the roads, woodland trees have their near and far versions as street trees do; deep
// in the woods, where no road comes near, the few triangles of the far one stand at every
// distance. Trunks collide in the chunk's walls.
void woods(const CityData& city, ShapeKit& kit) {
  for (size_t i = 0; i < city.woodland.size(); ++i) {
    const WoodTree& t = city.woodland[i];
    const auto hash = uint32_t(i * 2654435761u) ^ uint32_t(std::lround(t.position.x * 3 + t.position.z * 11));
    const TreeKind kind = hash % 100 < 45 ? TreeKind::Conifer : TreeKind::Broadleaf;
    const TreeShape shape = treeShape(kind, t.position, t.heightM, hash);
    if (t.seenClose) {
      kit.use(Surface::Painted, PieceDetail::NearOnly).triangles(shape.near, t.position);
      kit.use(Surface::Painted, PieceDetail::FarOnly).triangles(shape.far, t.position);
    } else {
      kit.use(Surface::Painted, PieceDetail::Both).triangles(shape.far, t.position);
    }
    kit.solidPost(t.position, {kTrunkRadiusM * 2, t.heightM * kTrunkShare, kTrunkRadiusM * 2});
  }
}

// ---------------------------------------------------------------- 6 the shore
// Sand along the coast that runs down under the sea, and piers on posts with a rail.
void shore(const CityData& city, ShapeKit& kit, CountryGround& out) {
  const glm::vec4 sand(0.86f, 0.80f, 0.62f, 1), wetSand(0.62f, 0.57f, 0.44f, 1);
  constexpr float kShelfM = 60, kShelfDepthM = 3;
  for (const Rect& b : city.beaches) {
    out.coveredRects.push_back(b);
    kit.use(Surface::Ground, PieceDetail::Both, kGroundUvScale);
    flatRect(kit, b, kGroundDrawY + kFieldOverGroundM, sand);
    const std::array<glm::vec3, 4> shelf{glm::vec3(b.min.x - kShelfM, -kShelfDepthM, b.min.y),
                                         glm::vec3(b.min.x - kShelfM, -kShelfDepthM, b.max.y),
                                         glm::vec3(b.min.x, kGroundDrawY + kFieldOverGroundM, b.max.y),
                                         glm::vec3(b.min.x, kGroundDrawY + kFieldOverGroundM, b.min.y)};
    kit.quad(shelf, wetSand);
    std::array<glm::vec3, 4> solid = shelf;
    for (auto& p : solid) p.y = p.y < -1 ? p.y : 0;
    kit.groundQuad(solid);
  }
  for (const Pier& p : city.piers) {
    const glm::vec3 out3 = dirOfYaw(p.pose.yawDeg), r = flatRight(out3);
    const glm::vec3 start = p.pose.position + out3 * -6.0f, end = p.pose.position + out3 * p.lengthM;
    const glm::vec3 mid = (start + end) * 0.5f;
    const float length = glm::distance(start, end), deckY = 0.6f;
    kit.use(Surface::Painted);
    kit.box(mid + glm::vec3(0, deckY - 0.3f, 0), p.pose.yawDeg, {p.widthM, 0.3f, length}, kTimber);
    std::array<glm::vec3, 4> deck{start - r * (p.widthM / 2), end - r * (p.widthM / 2), end + r * (p.widthM / 2),
                                  start + r * (p.widthM / 2)};
    for (auto& q : deck) q.y = deckY;
    if (glm::cross(deck[1] - deck[0], deck[2] - deck[0]).y < 0) std::swap(deck[1], deck[3]);
    kit.groundQuad(deck);
    // The way up from the sand.
    const glm::vec3 foot = start - out3 * 5.0f;
    std::array<glm::vec3, 4> ramp{foot - r * (p.widthM / 2), start - r * (p.widthM / 2), start + r * (p.widthM / 2),
                                  foot + r * (p.widthM / 2)};
    ramp[1].y = ramp[2].y = deckY;
    if (glm::cross(ramp[1] - ramp[0], ramp[2] - ramp[0]).y < 0) std::swap(ramp[1], ramp[3]);
    kit.quad(ramp, kTimber);
    kit.groundQuad(ramp);
    kit.use(Surface::Painted, PieceDetail::NearOnly);
    for (float s = 0; s <= length; s += 8)
      for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 post = start + out3 * s + r * (side * (p.widthM / 2 - 0.2f));
        kit.box(post - glm::vec3(0, 4, 0), 0, {0.3f, 4 + deckY, 0.3f}, kTimber * glm::vec4(0.8f, 0.8f, 0.8f, 1));
      }
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 rail = mid + r * (side * (p.widthM / 2 - 0.1f)) + glm::vec3(0, deckY, 0);
      kit.box(rail + glm::vec3(0, 0.9f, 0), p.pose.yawDeg, {0.08f, 0.1f, length}, kTimber);
      kit.solidBox(rail, p.pose.yawDeg, {0.15f, 1.0f, length});
    }
  }
}

}  // namespace

CountryGround dressCountry(const CityData& city, ShapeKit& kit) {
  CountryGround out;
  hills(city, kit, out);
  fields(city, kit, out);
  fences(city, kit);
  farmTracks(city, kit);
  countryBuildings(city, kit);
  stations(city, kit, out);
  billboards(city, kit);
  woods(city, kit);
  shore(city, kit, out);
  return out;
}

}  // namespace dd::city
