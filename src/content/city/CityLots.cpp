// Blocks, buildings and the dressing of the streets: water and the bridge, street lamps,
// trees, knock-over props, containers, ramps and the barriers of closed districts.
//
// Sections: 1 blocks of the grids · 2 buildings per district and landmarks · 3 water and bridge ·
// 4 lamps and trees · 5 props, ramps and barriers
#include <algorithm>
#include <cmath>

#include "content/city/CityBuild.h"
#include "content/city/CityTuning.h"

namespace dd::city::detail {

namespace {


// Moves all four sides in by m, with no clamp: the result keeps a positive area only while both
// sides of r are longer than 2 * m.
Rect inset(const Rect& r, float m) { return {r.min + glm::vec2(m), r.max - glm::vec2(m)}; }

// Building colours: concrete, sandstone, glass blue, brick, white, slate.
const glm::vec3 kFacades[] = {{0.72f, 0.70f, 0.66f}, {0.82f, 0.74f, 0.58f},
                              {0.55f, 0.66f, 0.78f}, {0.66f, 0.38f, 0.30f},
                              {0.90f, 0.90f, 0.88f}, {0.45f, 0.48f, 0.52f}};
const glm::vec3 kHouseColours[] = {{0.93f, 0.88f, 0.76f}, {0.78f, 0.84f, 0.88f},
                                   {0.92f, 0.78f, 0.70f}, {0.80f, 0.86f, 0.74f}};
const glm::vec3 kContainerColours[] = {{0.75f, 0.20f, 0.15f}, {0.15f, 0.35f, 0.70f},
                                       {0.20f, 0.55f, 0.30f}, {0.85f, 0.60f, 0.15f},
                                       {0.55f, 0.55f, 0.58f}};

// Takes one draw from rng. The upper end of range() is left out, as an index needs: the six
// kFacades give 0 to 5, and range(2, 4) further down gives 2 or 3.
template <class T, size_t N>
const T& pick(Rng& rng, const T (&list)[N]) {
  return list[size_t(rng.range(0, int(N)))];
}

// i and j are the grid lines on the block's low x and low z sides, so they can be negative. Each
// park is a square of two by two blocks and each plaza a single block. The choice is fixed and
// takes no random draw.
BlockKind centreBlockKind(int i, int j) {
  // Two parks and three open plazas between the towers.
  if ((i == -6 || i == -5) && (j == 2 || j == 3)) return BlockKind::Park;
  if ((i == 3 || i == 4) && (j == -6 || j == -5)) return BlockKind::Park;
  if ((i == 1 && j == 3) || (i == -3 && j == -4) || (i == 5 && j == 5)) return BlockKind::Plaza;
  return BlockKind::Buildings;
}

// Appends at the end of the list, which placeLandmark relies on to cut a block's buildings off
// again by index. A baseY above 0 lets the box start in the air, as the crane beams do.
void addBuilding(CityData& city, Rect fp, float height, glm::vec3 colour, BuildingKind kind,
                 float baseY = 0) {
  Building b;
  b.footprint = fp;
  b.heightM = height;
  b.colour = colour;
  b.kind = kind;
  b.baseY = baseY;
  city.buildings.push_back(b);
}

// ---------------------------------------------------------------- 2 buildings per district
void centreBuildings(CityData& city, const Block& block, glm::vec2 core, Rng& rng) {
  Rect inner = inset(block.area, 5.5f);
  // Two or three lots each way, so a block gets from 4 to 9 buildings.
  int nx = rng.range(2, 4), nz = rng.range(2, 4);
  glm::vec2 cell = inner.size() / glm::vec2(float(nx), float(nz));
  for (int a = 0; a < nx; ++a)
    for (int b = 0; b < nz; ++b) {
      Rect lot{inner.min + cell * glm::vec2(float(a), float(b)),
               inner.min + cell * glm::vec2(float(a + 1), float(b + 1))};
      // Street faces stay close to the sidewalk; gaps open between neighbours.
      Rect fp{lot.min + glm::vec2(a == 0 ? rng.between(0.5f, 2) : rng.between(1.5f, 4),
                                  b == 0 ? rng.between(0.5f, 2) : rng.between(1.5f, 4)),
              lot.max - glm::vec2(a == nx - 1 ? rng.between(0.5f, 2) : rng.between(1.5f, 4),
                                  b == nz - 1 ? rng.between(0.5f, 2) : rng.between(1.5f, 4))};
      float d = glm::distance(fp.centre(), core);
      // Heights fall off exponentially from the core: the base is 188 m at the core itself and
      // about 80 m at a distance of 650, tending to 18 far out. The random factor then spreads
      // each one.
      float h = (18 + 170 * std::exp(-d / 650)) * rng.between(0.55f, 1.3f);
      // Snaps the height to whole steps of 3.5 m: 100 becomes 29 steps, or 101.5.
      h = std::max(10.5f, std::round(h / 3.5f) * 3.5f);
      // The kind is judged on the rounded height, so 59.5 is still an office and the lowest tower
      // is 63.
      addBuilding(city, fp, h, pick(rng, kFacades), h > 60 ? BuildingKind::Tower
                                                             : BuildingKind::Office);
    }
}

// Rings the block with houses: two full rows along x at the low and high z sides, then two columns
// along z in what is left between them. One lambda places each house and its tree, so the order of
// the calls is also the order of the random draws.
void suburbHouses(CityData& city, const Block& block, Rng& rng) {
  Rect inner = inset(block.area, 3.0f);
  const float setback = 6, depth = 10, gap = 21;
  auto house = [&](glm::vec2 centre, glm::vec2 half) {
    Rect fp{centre - half, centre + half};
    addBuilding(city, fp, rng.between(6.0f, 9.5f), pick(rng, kHouseColours), BuildingKind::House);
    // A yard tree behind the house.
    glm::vec2 toMiddle = glm::normalize(inner.centre() - centre + glm::vec2(0.01f));
    // From the house's centre, half its diagonal plus 7 m towards the middle of the block, so the
    // tree clears the house's corners at any angle. The 0.01 added above keeps normalize from
    // getting a zero vector for a house right on the middle.
    glm::vec2 t = centre + toMiddle * (glm::length(half) + 7);
    // A negative index from buildingAt means that no building was found there; the tree's height
    // is drawn only in that case.
    if (city.buildingAt(t, 2) < 0) city.trees.push_back({at(t), rng.between(6.0f, 10.0f)});
  };
  // North and south rows face their streets; east and west rows fill the middle.
  int n = int((inner.size().x - 2 * setback) / gap);
  for (int k = 0; k < n; ++k) {
    // Centres the row by sharing what the whole plots leave over. With an inner width of 100, 88
    // remains between the setbacks, n is 4 and 4 m is left, so the first house stands at 6 + 10.5
    // + 2 = 18.5 m. Houses are at most 14 m wide, which leaves 7 m or more between neighbours.
    float x = inner.min.x + setback + gap * (float(k) + 0.5f) +
              (inner.size().x - 2 * setback - gap * float(n)) / 2;
    glm::vec2 half{rng.between(4.5f, 7), depth / 2};
    house({x, inner.min.y + setback + half.y}, half);
    house({x, inner.max.y - setback - half.y}, half);
  }
  // The side columns start 28 m in: past the setback and depth of the end row and 12 m of yard. On
  // a block too short for a whole plot, m comes out as zero or less and the loop does not run.
  float zLo = inner.min.y + setback + depth + 12, zHi = inner.max.y - setback - depth - 12;
  int m = int((zHi - zLo) / gap);
  for (int k = 0; k < m; ++k) {
    float z = zLo + gap * (float(k) + 0.5f);
    glm::vec2 half{depth / 2, rng.between(4.5f, 7)};
    house({inner.min.x + setback + half.x, z}, half);
    house({inner.max.x - setback - half.x, z}, half);
  }
}

// Splits the block along x into one or two lots, with a warehouse in the middle of each. The
// chimney flag holds for the whole block, so either each warehouse gets a chimney or none does.
void warehouses(CityData& city, const Block& block, Rng& rng, bool chimney) {
  Rect inner = inset(block.area, 8);
  int count = rng.range(1, 3);
  glm::vec2 cell = inner.size() / glm::vec2(float(count), 1);
  for (int k = 0; k < count; ++k) {
    Rect lot{inner.min + glm::vec2(cell.x * float(k), 0),
             inner.min + glm::vec2(cell.x * float(k + 1), cell.y)};
    glm::vec2 size = lot.size() * glm::vec2(rng.between(0.55f, 0.85f), rng.between(0.45f, 0.7f));
    glm::vec2 c = lot.centre();
    addBuilding(city, {c - size / 2.0f, c + size / 2.0f}, rng.between(9.0f, 16.0f),
                pick(rng, kFacades) * 0.9f, BuildingKind::Warehouse);
    if (chimney) {
      // The chimney's middle is 8 m beyond the warehouse's high x wall. As it is 5 m wide, 5.5 m
      // stays open between the two.
      glm::vec2 p = c + glm::vec2(size.x / 2 + 8, size.y / 2 - 6);
      addBuilding(city, {p - glm::vec2(2.5f), p + glm::vec2(2.5f)}, rng.between(35.0f, 60.0f),
                  {0.55f, 0.35f, 0.3f}, BuildingKind::Chimney);
    }
  }
}

void containerYard(CityData& city, const Block& block, Rng& rng) {
  Rect inner = inset(block.area, 10);
  // Rows repeat every 7 m and a container is 2.45 m deep, which leaves lanes of 4.55 m. Both loop
  // conditions test the far end of the container, so that none sticks out of the inset area.
  for (float z = inner.min.y; z + 2.5f <= inner.max.y; z += 7) {
    for (float x = inner.min.x; x + 12.2f <= inner.max.x; x += 13) {
      if (rng.chance(0.25f)) continue;
      // A stack holds one to three containers. Each is an entry of its own with its own colour,
      // and its base rises by 2.6 m per level: 0, 2.6, 5.2.
      int stack = rng.range(1, 4);
      for (int s = 0; s < stack; ++s)
        city.containers.push_back(
            {{{x, z}, {x + 12.2f, z + 2.45f}}, 2.6f * float(s), pick(rng, kContainerColours)});
    }
  }
}

// Five cranes in a line along the quay, 380 m apart, the first 200 m past the port grid's lowest z
// line. Each is built from five boxes: four legs and one beam.
void cranes(CityData& city, const Grid& port, Rng& rng) {
  const glm::vec3 yellow{0.9f, 0.7f, 0.1f};
  for (int k = 0; k < 5; ++k) {
    float z = port.z(port.j0) + 200 + float(k) * 380;
    float x0 = tuning::kQuayX + 25, x1 = x0 + 30;
    for (float x : {x0, x1})
      for (float dz : {-8.0f, 8.0f})
        addBuilding(city, {{x - 1, z + dz - 1}, {x + 1, z + dz + 1}}, 38, yellow,
                    BuildingKind::Crane);
    // The beam's base height of 38 equals the height of the legs, so it rests on top of them;
    // change both together. It runs from 20 m beyond the quay line, over the water, to 67 m
    // inland.
    addBuilding(city, {{x0 - 45, z - 2}, {x1 + 12, z + 2}}, 4, yellow, BuildingKind::Crane, 38);
    (void)rng;
  }
}

// The landmark of a block, if it has one.
const tuning::LandmarkSpot* landmarkAt(int grid, int i, int j) {
  // grid is the index into layout.grids, so the table depends on the order of the grids there. The
  // first match wins.
  for (const tuning::LandmarkSpot& l : tuning::kLandmarks)
    if (l.grid == grid && l.i == i && l.j == j) return &l;
  return nullptr;
}

glm::vec3 landmarkColour(BuildingKind kind) {
  switch (kind) {
    case BuildingKind::Station: return {0.84f, 0.76f, 0.60f};  // sandstone
    case BuildingKind::Hall: return {0.68f, 0.40f, 0.31f};     // brick
    case BuildingKind::Church: return {0.88f, 0.85f, 0.78f};   // limestone
    default: return {0.80f, 0.80f, 0.78f};
  }
}

// In place of the buildings drawn for its block (they are taken out again, yard trees too).
void placeLandmark(CityData& city, const Block& block, const tuning::LandmarkSpot& l, size_t firstBuilding,
                   size_t firstTree) {
  // Both sizes were noted before the block was filled, so this drops just what the block added.
  // Drawing first and removing afterwards keeps the random sequence the same whether or not a
  // block has a landmark.
  city.buildings.resize(firstBuilding);
  city.trees.resize(firstTree);
  const Rect room = inset(block.area, tuning::kLandmarkMarginM);
  // A size of zero or less means the full room on that axis, and a larger size is cut down to it:
  // in a room of 80 by 60, {0, 30} gives 80 by 30 and {100, 30} gives the same.
  const glm::vec2 size = glm::min(glm::vec2(l.sizeM.x > 0 ? l.sizeM.x : room.size().x,
                                            l.sizeM.y > 0 ? l.sizeM.y : room.size().y),
                                  room.size());
  const glm::vec2 c = room.centre();
  addBuilding(city, {c - size / 2.0f, c + size / 2.0f}, l.heightM, landmarkColour(l.kind), l.kind);
}

}  // namespace

// ---------------------------------------------------------------- 1 blocks of the grids
void layBlocks(CityData& city, const Layout& layout, Rng& rng) {
  // Visits the blocks grid by grid, then by i, then by j. The generators share one rng, so
  // changing this order, or the number of draws in one block, changes the blocks that follow.
  const glm::vec2 core = tuning::kCentreOrigin;
  for (size_t gi = 0; gi < layout.grids.size(); ++gi) {
    const Grid& g = layout.grids[gi];
    for (int i = g.i0; i < g.i1; ++i)
      for (int j = g.j0; j < g.j1; ++j) {
        Block block;
        block.district = g.district;
        // A block lies between lines i and i + 1, less half of each road's own width: lines at 0
        // and 100 with half widths of 8 and 6 give 8 to 94. This is also why the loops stop before
        // i1 and j1, which are only far edges.
        block.area = {{g.x(i) + halfWidth(g.xKind(i)), g.z(j) + halfWidth(g.zKind(j))},
                      {g.x(i + 1) - halfWidth(g.xKind(i + 1)),
                       g.z(j + 1) - halfWidth(g.zKind(j + 1))}};
        DistrictKind kind = city.districts[size_t(g.district)].kind;
        if (kind == DistrictKind::Centre) block.kind = centreBlockKind(i, j);
        // Makes a chequerboard of container yards and warehouses. The test for an even sum also
        // holds for negative indices.
        if (kind == DistrictKind::Port && (i + j) % 2 == 0) block.kind = BlockKind::OpenLot;
        if (kind == DistrictKind::Industrial && i == 3 && j == 2) block.kind = BlockKind::OpenLot;
        city.blocks.push_back(block);
        const size_t firstBuilding = city.buildings.size(), firstTree = city.trees.size();
        if (block.kind == BlockKind::Buildings) {
          if (kind == DistrictKind::Centre) centreBuildings(city, block, core, rng);
          if (kind == DistrictKind::Suburb) suburbHouses(city, block, rng);
          if (kind == DistrictKind::Port) warehouses(city, block, rng, false);
          // The chimney chance is drawn once per block, before warehouses() makes its own draws.
          if (kind == DistrictKind::Industrial) warehouses(city, block, rng, rng.chance(0.4f));
        } else if (block.kind == BlockKind::OpenLot && kind == DistrictKind::Port) {
          containerYard(city, block, rng);
        }
        // Runs after the block is filled, as placeLandmark removes that filling. A landmark listed
        // for a park, plaza or open lot is passed over.
        if (const tuning::LandmarkSpot* l = landmarkAt(int(gi), i, j); l && block.kind == BlockKind::Buildings)
          placeLandmark(city, block, *l, firstBuilding, firstTree);
      }
  }
  // The speedway belongs to no grid, so its block is added by hand, behind all the grid blocks.
  Block speedway;
  speedway.area = {tuning::kSpeedwayMin, tuning::kSpeedwayMax};
  speedway.kind = BlockKind::OpenLot;
  speedway.district = layout.speedwayDistrict;
  city.blocks.push_back(speedway);
  cranes(city, layout.grids[size_t(layout.portGrid)], rng);
}

namespace {

// ---------------------------------------------------------------- 3 water and bridge
// The river the west highway crosses and the sea west of the quay; the bridge's deck spans
// the river a little wider than the highway.
void waterAndBridge(CityData& city, const Layout& layout) {
  using namespace tuning;
  city.water.push_back({{{kRiverMinX, city.land.min.y}, {kRiverMaxX, city.land.max.y}}});
  city.water.push_back({{{kQuayX - 6000, city.land.min.y - 4000},
                         {kQuayX, city.land.max.y + 4000}}});
  // Starts inside out, so that the first point taken sets both corners. At least one point of
  // highwayWest has to lie within 25 m of the river for the deck to become a real rectangle.
  Rect deck{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (auto& p : layout.highwayWest)
    if (p.x > kRiverMinX - 25 && p.x < kRiverMaxX + 25) {
      deck.min = glm::min(deck.min, glm::vec2(p.x, p.z));
      deck.max = glm::max(deck.max, glm::vec2(p.x, p.z));
    }
  // Widens the deck in z only, since the highway crosses the river along x; the 2 m is the extra
  // on each side.
  float hwHalf = halfWidth(RoadKind::Highway) + 2;
  deck.min -= glm::vec2(0, hwHalf);
  deck.max += glm::vec2(0, hwHalf);
  city.bridges.push_back({deck});
}

// ---------------------------------------------------------------- 4 lamps and trees
// Lamps on both kerbs of every main road, facing it; boulevards get trees between them.
void lampsAndBoulevardTrees(CityData& city, Rng& rng) {
  using namespace tuning;
  const RoadGraph& roads = city.roads;
  for (size_t ei = 0; ei < roads.edges().size(); ++ei) {
    const RoadEdge& e = roads.edges()[ei];
    if (!e.profile.main) continue;
    float spacing = e.kind == RoadKind::Highway ? kLampSpacingM * 1.5f : kLampSpacingM;
    // Lamps keep 15 m from both ends of an edge, which leaves the junctions free.
    for (float s = 15; s < e.lengthM - 15; s += spacing) {
      RoadPoint p = roads.pointOnEdge(int(ei), s);
      glm::vec3 r = rightOf(p.direction);
      for (float side : {1.0f, -1.0f}) {
        glm::vec3 pos = p.point + r * side * (e.halfWidthM() + 1.0f);
        if (city.buildingAt({pos.x, pos.z}, 1) >= 0) continue;
        // r points to the right of the road, so -r * side points from the lamp back to the road on
        // either side.
        city.lamps.push_back({{pos, yawOf(-r * side)}});
      }
      if (e.kind == RoadKind::Boulevard)  // trees between the lamps
        for (float side : {1.0f, -1.0f}) {
          glm::vec3 pos = roads.pointOnEdge(int(ei), s + spacing / 2).point +
                          r * side * (e.halfWidthM() + 3.0f);
          // A tree stands half a spacing after its lamp, so the last lamp of an edge may have no
          // room for one. The height is drawn only for trees that are planted: a building that
          // blocks one shifts all later draws.
          if (s + spacing / 2 < e.lengthM - 15 && city.buildingAt({pos.x, pos.z}, 1.5f) < 0)
            city.trees.push_back({pos, rng.between(7.0f, 11.0f)});
        }
    }
  }
}

// Parks: a loose grid of trees, jittered, with gaps.
void parkTrees(CityData& city, Rng& rng) {
  for (auto& b : city.blocks) {
    if (b.kind != BlockKind::Park) continue;
    Rect inner = inset(b.area, 4);
    for (float z = inner.min.y; z <= inner.max.y; z += tuning::kTreeSpacingM)
      for (float x = inner.min.x; x <= inner.max.x; x += tuning::kTreeSpacingM) {
        glm::vec2 p{x + rng.between(-5.0f, 5.0f), z + rng.between(-5.0f, 5.0f)};
        // The jitter can push a point out of the inset park; such a point is dropped, without a
        // draw for the 70 percent chance.
        if (inner.contains(p) && rng.chance(0.7f))
          city.trees.push_back({at(p, 0.15f), rng.between(6.0f, 13.0f)});
      }
  }
}

// ---------------------------------------------------------------- 5 props, ramps, barriers
// Knock-over props on downtown sidewalks, 1.5 to 3 m in from the kerb of a random side.
void sidewalkProps(CityData& city, Rng& rng) {
  for (auto& b : city.blocks) {
    DistrictKind kind = city.districts[size_t(b.district)].kind;
    if (b.kind != BlockKind::Buildings || kind != DistrictKind::Centre) continue;
    // The count is an upper limit: a try that lands within 1 m of a building is given up, not
    // repeated.
    for (int k = 0; k < tuning::kCentrePropsPerBlock; ++k) {
      float d = rng.between(1.5f, 3.0f);
      glm::vec2 p;
      int side = rng.range(0, 4);
      // Keeps props away from the corners: on a side of 100 m they fall between 10 and 90.
      float u = rng.between(0.1f, 0.9f);
      glm::vec2 s = b.area.size();
      if (side == 0) p = {b.area.min.x + d, b.area.min.y + u * s.y};
      if (side == 1) p = {b.area.max.x - d, b.area.min.y + u * s.y};
      if (side == 2) p = {b.area.min.x + u * s.x, b.area.min.y + d};
      if (side == 3) p = {b.area.min.x + u * s.x, b.area.max.y - d};
      if (city.buildingAt(p, 1) >= 0) continue;
      // The cast picks among the PropKind values 0 to 3, so reordering that enum changes what
      // stands on the sidewalks.
      city.props.push_back({{at(p, 0.15f), rng.between(0.0f, 360.0f)},
                            PropKind(rng.range(0, 4))});
    }
  }
}

// The speedway: a ring of ramps and cone slaloms on open asphalt.
void speedwayCourse(CityData& city) {
  const glm::vec2 sc = (tuning::kSpeedwayMin + tuning::kSpeedwayMax) * 0.5f;
  for (int k = 0; k < 6; ++k) {
    float a = float(k) / 6 * (2 * kPi);
    // Six ramps at steps of 60 degrees on an ellipse, each turned along with its angle. Ramp 1
    // stands at about (190, 364) from the centre with a yaw of 150.
    glm::vec2 p = sc + glm::vec2(std::cos(a) * 380, std::sin(a) * 420);
    city.ramps.push_back({{at(p), float(k) * 60 + 90}, 22, 9, k % 2 ? 2.5f : 4.0f});
  }
  for (int line = 0; line < 3; ++line)
    for (int k = 0; k < 14; ++k)
      city.props.push_back({{at(sc + glm::vec2(-260 + float(k) * 40, -150 + float(line) * 150)),
                             0},
                            PropKind::Cone});
}

// Two jumps in the industrial estate's open lot.
void industrialJumps(CityData& city) {
  for (auto& b : city.blocks)
    if (b.kind == BlockKind::OpenLot &&
        city.districts[size_t(b.district)].kind == DistrictKind::Industrial) {
      // The two ramps stand 100 m apart on the x axis with opposite headings.
      city.ramps.push_back({{at(b.area.centre() - glm::vec2(50, 0)), 90}, 24, 9, 3.5f});
      city.ramps.push_back({{at(b.area.centre() + glm::vec2(50, 0)), 270}, 24, 9, 3.5f});
    }
}

// A barrier across a closed district's link, near the district's end of it.
void barrierOn(CityData& city, int edge, int district, int level, bool closedEndIsFrom) {
  const RoadEdge& e = city.roads.edge(edge);
  // pointOnEdge measures from the start of the edge, so the flag decides whether the 30 m count
  // from its start or back from its end.
  RoadPoint p = city.roads.pointOnEdge(edge, closedEndIsFrom ? 30 : e.lengthM - 30);
  city.barriers.push_back({{p.point, yawOf(p.direction)}, 2 * e.halfWidthM() + 4, level,
                           district});
}

}  // namespace

// Needs the roads, blocks and buildings in place, as the steps below read them. Only the lamps,
// park trees and sidewalk props draw from rng; their order is part of what a seed produces.
void layDressing(CityData& city, const Layout& layout, Rng& rng) {
  waterAndBridge(city, layout);
  lampsAndBoulevardTrees(city, rng);
  parkTrees(city, rng);
  sidewalkProps(city, rng);
  speedwayCourse(city);
  industrialJumps(city);
  // The two flags differ because the industrial link starts at its closed district, while the
  // speedway link ends at its own.
  barrierOn(city, layout.industrialLinkEdge, 2, tuning::kIndustrialLevel, true);
  barrierOn(city, layout.speedwayLinkEdge, layout.speedwayDistrict, tuning::kSpeedwayLevel, false);
}

// Palms along the port roads near the sea, between the lamps, on the sidewalk.
void layShorePalms(CityData& city) {
  using namespace tuning;
  const RoadGraph& roads = city.roads;
  auto clear = [&](glm::vec3 p) {
    glm::vec2 xz(p.x, p.z);
    // The margin of -5 shrinks the land, so a palm stays at least 5 m inside its edge, while a
    // positive margin grows a footprint.
    if (city.buildingAt(xz, 1.5f) >= 0 || !city.land.contains(xz, -5)) return false;
    return std::none_of(city.containers.begin(), city.containers.end(),
                        [&](const Container& c) { return c.footprint.contains(xz, 1.5f); });
  };
  for (size_t ei = 0; ei < roads.edges().size(); ++ei) {
    const RoadEdge& e = roads.edges()[ei];
    if (e.kind != RoadKind::PortRoad) continue;
    // Starts half a spacing after the first lamp position at 15 m and keeps the same step, which
    // puts each palm midway between two lamp positions.
    for (float s = 15 + kLampSpacingM / 2; s < e.lengthM - 15; s += kLampSpacingM) {
      RoadPoint p = roads.pointOnEdge(int(ei), s);
      if (p.point.x > city.land.min.x + kPalmShoreM) continue;
      glm::vec3 r = rightOf(p.direction);
      for (float side : {1.0f, -1.0f}) {
        glm::vec3 pos = p.point + r * side * (e.halfWidthM() + 3.0f);
        // A fixed height per place: the palms leave the shared random sequence alone.
        float heightM = 8 + float(int(std::fabs(pos.x * 3 + pos.z)) % 5);
        // heightM is a whole number from 8 to 12: at x = -100, z = 37 the sum is -263, and 263 % 5
        // = 3 gives 11.
        if (clear(pos)) city.trees.push_back({pos, heightM});
      }
    }
  }
}

}  // namespace dd::city::detail
