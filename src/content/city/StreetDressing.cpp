// Street dressing. Markings and road wear lie in thin layers over the asphalt (lines highest),
// so that none of them fights another for the same depth.
//
// Sections: 1 crossings · 2 kerbs · 3 road wear · 4 bus shelters · 5 bushes and hedges
#include "content/city/StreetDressing.h"

#include <cmath>

#include "content/city/CityTuning.h"
#include "engine/core/MathUtil.h"

namespace dd::city {

namespace {

using namespace tuning;

constexpr float kLineY = 0.035f;    // lane lines, stop lines and crossings
constexpr float kWearY = 0.028f;    // patches, manholes and drains, under the lines
constexpr float kKerbStoneY = kSidewalkY + 0.004f;
const glm::vec4 kPaint(1);
const glm::vec4 kPatchDark(0.24f, 0.24f, 0.26f, 1), kPatchWorn(0.37f, 0.37f, 0.37f, 1);
const glm::vec4 kIron(0.16f, 0.16f, 0.17f, 1);
const glm::vec4 kKerbStone(0.80f, 0.79f, 0.76f, 1);

glm::vec3 flatRight(glm::vec3 d) { return glm::normalize(glm::vec3(d.z, 0, -d.x)); }

// A flat rectangle at height y: `centre`, `along` (unit, on the ground), length and width.
void flatRect(ShapeKit& kit, glm::vec3 centre, glm::vec3 along, float lengthM, float widthM, float y,
              glm::vec4 colour) {
  const glm::vec3 r = flatRight(along) * (widthM / 2), f = along * (lengthM / 2);
  glm::vec3 c = centre;
  c.y = y;
  kit.quad({c - f - r, c + f - r, c + f + r, c - f + r}, colour);
}

// ---------------------------------------------------------------- 1 crossings
// Each approach of a signalled crossing: a stop line across its incoming lanes at the back
// of the stop box, and a striped pedestrian crossing over the whole road from there to the
// crossing road's kerb. Far off, the stripes blur into one pale band of two triangles.
void crossingMarkings(const CityData& city, ShapeKit& kit) {
  const glm::vec4 blurred(0.55f, 0.55f, 0.55f, 1);
  for (const Crossing& x : city.crossings)
    for (const auto* stops : {&x.stopsA, &x.stopsB})
      for (const StopBox& s : *stops) {
        const RoadPoint road = city.roads.nearest(s.pose.position);
        if (!road.valid()) continue;
        const float half = city.roads.edge(road.edge).halfWidthM();
        const glm::vec3 dir = dirOfYaw(s.pose.yawDeg), r = flatRight(dir);
        const glm::vec3 back = s.pose.position - dir * (s.sizeM.z / 2);
        kit.use(Surface::MarkingWhite);
        flatRect(kit, back - dir * (kStopLineM / 2), r, s.sizeM.x, kStopLineM, kLineY, kPaint);
        const glm::vec3 centreLine = back - r * (s.sizeM.x / 2) + dir * (kZebraGapM + kZebraDepthM / 2);
        kit.use(Surface::MarkingWhite, PieceDetail::FarOnly);
        flatRect(kit, centreLine, r, 2 * half, kZebraDepthM, kLineY, blurred);
        kit.use(Surface::MarkingWhite, PieceDetail::NearOnly);
        for (float across = -half + kZebraStripeM; across + kZebraStripeM <= half; across += 2 * kZebraStripeM)
          flatRect(kit, centreLine + r * (across + kZebraStripeM / 2), dir, kZebraDepthM, kZebraStripeM, kLineY,
                   kPaint);
      }
}

// ---------------------------------------------------------------- 2 kerbs
// A rim of kerb stones round every kerbed block, lighter than the slabs inside.
void kerbStones(const CityData& city, ShapeKit& kit) {
  constexpr float kWidthM = 0.3f;
  kit.use(Surface::Concrete);
  for (const Block& b : city.blocks) {
    if (b.kind == BlockKind::OpenLot) continue;
    const glm::vec2 lo = b.area.min, hi = b.area.max;
    const float y = kKerbStoneY;
    auto rim = [&](glm::vec2 a0, glm::vec2 a1) {  // an axis-aligned strip from corner to corner
      kit.quad({glm::vec3(a0.x, y, a0.y), glm::vec3(a0.x, y, a1.y), glm::vec3(a1.x, y, a1.y),
                glm::vec3(a1.x, y, a0.y)}, kKerbStone);
    };
    rim(lo, {hi.x, lo.y + kWidthM});
    rim({lo.x, hi.y - kWidthM}, hi);
    rim({lo.x, lo.y + kWidthM}, {lo.x + kWidthM, hi.y - kWidthM});
    rim({hi.x - kWidthM, lo.y + kWidthM}, {hi.x, hi.y - kWidthM});
  }
}

// ---------------------------------------------------------------- 3 road wear
// Deterministic per place, so that a city looks the same every time it is made.
float hash01(uint32_t& h) {
  h = h * 1664525u + 1013904223u;
  return float(h >> 8) / float(1u << 24);
}

bool townRoad(RoadKind k) {
  return k == RoadKind::Street || k == RoadKind::Boulevard || k == RoadKind::SuburbStreet || k == RoadKind::PortRoad;
}

// Manholes on the lanes, drains at the kerbs and patched or worn asphalt, near only: from
// afar they are specks. None of it lies on a lane line.
void roadWear(const CityData& city, ShapeKit& kit) {
  constexpr float kEndClearM = 24;  // leave the junctions plain
  kit.use(Surface::MarkingWhite, PieceDetail::NearOnly);
  const RoadGraph& roads = city.roads;
  for (size_t ei = 0; ei < roads.edges().size(); ++ei) {
    const RoadEdge& e = roads.edges()[ei];
    uint32_t h = uint32_t(ei) * 2654435761u + 0x5bd1e995u;
    const float lane = e.profile.laneWidthM;
    const int lanes = e.profile.lanesPerDir;
    auto laneCentre = [&](int k, float side) { return side * (float(k) + 0.5f) * lane; };
    for (float s = kEndClearM + hash01(h) * 10; s < e.lengthM - kEndClearM; s += 14 + hash01(h) * 20) {
      const RoadPoint p = roads.pointOnEdge(int(ei), s);
      const glm::vec3 r = flatRight(p.direction);
      const float side = hash01(h) < 0.5f ? 1.0f : -1.0f;
      const int k = int(hash01(h) * float(lanes) * 0.999f);
      const float roll = hash01(h);
      if (roll < 0.3f) {  // a manhole in the middle of a lane
        glm::vec3 c = p.point + r * laneCentre(k, side);
        c.y = kWearY;
        kit.disc(c, 0.35f, 6, kIron);
      } else if (roll < 0.75f) {  // a patch, fresh and dark or worn and pale
        const float length = 1.5f + hash01(h) * 4.5f, width = (lane - 0.7f) * (0.5f + 0.5f * hash01(h));
        flatRect(kit, p.point + r * laneCentre(k, side), glm::normalize(p.direction), length, width, kWearY,
                 hash01(h) < 0.6f ? kPatchDark : kPatchWorn);
      }
      if (townRoad(e.kind) && hash01(h) < 0.4f) {  // a drain at the kerb
        const float kerb = e.halfWidthM() - 0.35f;
        flatRect(kit, p.point + r * (side * kerb), glm::normalize(p.direction), 0.9f, 0.45f, kWearY, kIron);
      }
    }
  }
}

// ---------------------------------------------------------------- 4 bus shelters
// Posts, a roof, a glazed back and a bench; the back and the posts collide.
void busShelters(const CityData& city, ShapeKit& kit) {
  const glm::vec4 frame = kStreetMetal, glass(0.55f, 0.66f, 0.72f, 1), roof(0.30f, 0.32f, 0.36f, 1);
  const glm::vec4 bench(0.45f, 0.30f, 0.18f, 1), advert(0.95f, 0.78f, 0.25f, 1);
  const glm::vec3 size = kBusShelterM;
  for (const BusStop& s : city.busStops) {
    const glm::vec3 foot = s.pose.position, f = dirOfYaw(s.pose.yawDeg), r = flatRight(f);
    // f faces the road: the back stands at -f.
    const glm::vec3 back = foot - f * (size.z / 2 - 0.05f);
    kit.use(Surface::Painted);
    kit.box(back, s.pose.yawDeg, {size.x, size.y - 0.1f, 0.08f}, glass);
    kit.box(back + r * (size.x / 2 - 0.4f) + f * 0.06f, s.pose.yawDeg, {0.7f, 1.8f, 0.04f}, advert);
    kit.box(foot + glm::vec3(0, size.y - 0.1f, 0), s.pose.yawDeg, {size.x + 0.2f, 0.1f, size.z + 0.2f}, roof);
    kit.use(Surface::Painted, PieceDetail::NearOnly);
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 post = foot + r * (side * size.x / 2) + f * (size.z / 2 - 0.1f);
      kit.box(post, s.pose.yawDeg, {0.1f, size.y - 0.1f, 0.1f}, frame);
      kit.solidBox(post, s.pose.yawDeg, {0.1f, size.y - 0.1f, 0.1f});
    }
    kit.box(back + f * 0.35f + glm::vec3(0, 0.42f, 0), s.pose.yawDeg, {size.x * 0.7f, 0.06f, 0.4f}, bench);
    kit.solidBox(back, s.pose.yawDeg, {size.x, size.y, 0.1f});
  }
}

}  // namespace

void dressStreets(const CityData& city, ShapeKit& kit) {
  crossingMarkings(city, kit);
  kerbStones(city, kit);
  roadWear(city, kit);
  busShelters(city, kit);
}

// ---------------------------------------------------------------- 5 bushes and hedges
// Bushes and hedges are walls: a car stops against them as against a kerb-side post. A bush
// collides as the square inside its lobes, so a glancing car brushes its edge.
void plantGreenery(const CityData& city, ShapeKit& kit) {
  constexpr float kBushSolidShare = 1.3f;  // the square's side, of the bush's radius
  for (size_t i = 0; i < city.bushes.size(); ++i) {
    const Bush& b = city.bushes[i];
    const TreeShape shape = bushShape(b.position, b.radiusM, uint32_t(i) * 40503u + 17u);
    kit.use(Surface::Painted, PieceDetail::NearOnly).triangles(shape.near, b.position);
    kit.use(Surface::Painted, PieceDetail::FarOnly).triangles(shape.far, b.position);
    const float side = b.radiusM * kBushSolidShare;
    kit.solidPost(b.position, {side, b.radiusM * 1.2f, side});
  }
  kit.use(Surface::Painted);
  for (const Hedge& h : city.hedges) {
    kit.triangles(hedgeShape(h.from, h.to, h.heightM, h.widthM), h.from);
    const glm::vec3 along = h.to - h.from;
    kit.solidBox((h.from + h.to) * 0.5f, yawOf(along), {h.widthM, h.heightM, glm::length(along)});
  }
}

}  // namespace dd::city
