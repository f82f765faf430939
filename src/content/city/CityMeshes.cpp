// Static city geometry, chunked by ground cell and surface.
//
// Sections: 1 chunk builder · 2 ground and water (laid after roads and blocks, round them) ·
// 3 roads and markings · 4 blocks and buildings · 5 trees · 6 bridge and ramps ·
// 7 skyline · 8 names, bounds and totals
#include "content/city/CityMeshes.h"

#include <cmath>
#include <map>
#include <set>

#include "content/city/CitySigns.h"
#include "content/city/CityTuning.h"
#include "content/city/CountryDressing.h"
#include "content/city/GroundCover.h"
#include "content/city/ShapeKit.h"
#include "content/city/StreetDressing.h"
#include "content/city/TreeShapes.h"
#include "engine/core/MathUtil.h"
#include "engine/render/MeshBuilder.h"

namespace dd::city {

namespace {

constexpr float kRoadY = 0.02f, kMarkY = 0.035f, kKerbY = 0.15f;

glm::vec3 flatRight(glm::vec3 d) {
  glm::vec3 r(d.z, 0, -d.x);
  float l = glm::length(r);
  return l > 1e-6f ? r / l : glm::vec3(1, 0, 0);
}

// ---------------------------------------------------------------- 1 chunk builder
class ChunkBuilder {
 public:
  explicit ChunkBuilder(CityMeshes& out) : out_(out) {}

  CityChunk& chunkAt(glm::vec3 p) {
    glm::ivec2 cell(int(std::floor(p.x / kChunkM)), int(std::floor(p.z / kChunkM)));
    auto it = index_.find({cell.x, cell.y});
    if (it != index_.end()) return out_.chunks[it->second];
    index_[{cell.x, cell.y}] = out_.chunks.size();
    CityChunk c;
    c.cell = cell;
    c.ground = std::make_shared<CollisionMesh>();
    c.obstacles = std::make_shared<CollisionMesh>();
    out_.chunks.push_back(std::move(c));
    return out_.chunks.back();
  }
  // Which versions of the chunk what follows goes into (surfaces without a far level have
  // one version, drawn at every distance).
  enum class Detail { Both, NearOnly, FarOnly };
  void setDetail(Detail d) { detail_ = d; }

  // A quad a-b-c-d (counter-clockwise seen from its front) with uvs from the corners.
  void quad(glm::vec3 anchor, Surface s, const std::array<glm::vec3, 4>& p,
            const std::array<glm::vec2, 4>& uv, glm::vec4 colour) {
    // Front faces wind clockwise seen from the front (left-handed world axes).
    glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    if (!(glm::length(n) >= 1e-8f)) return;  // degenerate: nothing to see
    n = glm::normalize(n);
    const bool far = hasFarLevel(s);
    CityChunk::Yard* yard = s == Surface::Painted ? yard_ : nullptr;
    CityChunk* c = yard ? nullptr : &chunkAt(anchor);
    if (!far || detail_ != Detail::FarOnly) append(yard ? yard->near : c->meshes[size_t(s)], p, n, uv, colour);
    if (far && detail_ != Detail::NearOnly) append(yard ? yard->far : c->farMeshes[size_t(s)], p, n, uv, colour);
  }
  // Loose triangles (already facing where their normals point) into the chunk of `anchor`.
  void triangles(glm::vec3 anchor, Surface s, const TriangleList& t) {
    if (t.indices.empty()) return;
    const bool far = hasFarLevel(s);
    CityChunk& c = chunkAt(anchor);
    if (!far || detail_ != Detail::FarOnly) append(c.meshes[size_t(s)], t);
    if (far && detail_ != Detail::NearOnly) append(c.farMeshes[size_t(s)], t);
  }
  // While set, painted quads go to this yard instead of their chunk.
  void setYard(CityChunk::Yard* yard) { yard_ = yard; }
  void flat(glm::vec3 anchor, Surface s, const std::array<glm::vec3, 4>& p, glm::vec4 colour,
            float uvScale = 0.125f) {
    quad(anchor, s, p,
         {glm::vec2(p[0].x, p[0].z) * uvScale, glm::vec2(p[1].x, p[1].z) * uvScale,
          glm::vec2(p[2].x, p[2].z) * uvScale, glm::vec2(p[3].x, p[3].z) * uvScale},
         colour);
  }
  void collide(CollisionMesh& cm, const std::array<glm::vec3, 4>& p) {
    uint32_t base = uint32_t(cm.vertices.size());
    for (auto& v : p) cm.vertices.push_back(v);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) cm.indices.push_back(base + i);
  }
  // An axis-aligned box: walls on `sides`, the top on `top`; optional collision. Hidden
  // faces (never seen: something stands on them or against them) are not drawn but collide.
  static constexpr unsigned kHideEast = 1u << 1, kHideWest = 1u << 3, kHideTop = 1u << 4,
                            kHideAll = 0x1Fu;
  void box(glm::vec3 lo, glm::vec3 hi, Surface sides, Surface top, glm::vec4 colour,
           bool facadeUv, CollisionMesh* cm, bool bottom = false, unsigned hidden = 0) {
    glm::vec3 anchor = (lo + hi) * 0.5f;
    const glm::vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z},
                            {lo.x, lo.y, hi.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z},
                            {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    // Walls: south, east, north, west, each seen from outside.
    const int walls[4][4] = {{0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    float h = hi.y - lo.y;
    for (size_t k = 0; k < 4; ++k) {
      const int* w = walls[k];
      std::array<glm::vec3, 4> p{c[w[0]], c[w[1]], c[w[2]], c[w[3]]};
      float width = glm::distance(p[0], p[3]);
      glm::vec2 span = facadeUv ? glm::vec2(width, h) / kFacadeUvMetres : glm::vec2(width, h) * 0.25f;
      if (!(hidden & (1u << k)))
        quad(anchor, sides, p, {glm::vec2(0, 0), glm::vec2(0, span.y), span, glm::vec2(span.x, 0)},
             colour);
      if (cm) collide(*cm, p);
    }
    std::array<glm::vec3, 4> roof{c[4], c[7], c[6], c[5]};
    glm::vec4 roofColour = top == Surface::Painted && sides == Surface::Facade
                               ? glm::vec4(glm::vec3(colour) * 0.55f, 1) : colour;
    if (!(hidden & kHideTop)) flat(anchor, top, roof, roofColour);
    if (cm) collide(*cm, roof);
    if (bottom) {
      std::array<glm::vec3, 4> under{c[0], c[1], c[2], c[3]};
      flat(anchor, top, under, colour);
    }
  }

 private:
  static void append(std::shared_ptr<Mesh>& m, const std::array<glm::vec3, 4>& p, glm::vec3 n,
                     const std::array<glm::vec2, 4>& uv, glm::vec4 colour) {
    if (!m) m = std::make_shared<Mesh>();
    const auto base = uint32_t(m->vertices.size());
    for (size_t k = 0; k < 4; ++k) m->vertices.push_back({p[k], n, uv[k], colour});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
  }

  static void append(std::shared_ptr<Mesh>& m, const TriangleList& t) {
    if (!m) m = std::make_shared<Mesh>();
    const auto base = uint32_t(m->vertices.size());
    m->vertices.insert(m->vertices.end(), t.vertices.begin(), t.vertices.end());
    for (uint32_t i : t.indices) m->indices.push_back(base + i);
  }

  CityMeshes& out_;
  std::map<std::pair<int, int>, size_t> index_;
  Detail detail_ = Detail::Both;
  CityChunk::Yard* yard_ = nullptr;
};

using FlatQuad = std::array<glm::vec2, 4>;  // a quad seen from above (x, z)

FlatQuad flatOf(const std::array<glm::vec3, 4>& q) {
  return {glm::vec2(q[0].x, q[0].z), glm::vec2(q[1].x, q[1].z), glm::vec2(q[2].x, q[2].z),
          glm::vec2(q[3].x, q[3].z)};
}

// The offset direction at polyline point i: the mitre of its two segments, lengthened so
// that the strip keeps its width round a bend and consecutive quads share their edge (no
// slivers of ground showing through on the outside of curves).
glm::vec3 mitreRight(const std::vector<glm::vec3>& pts, size_t i) {
  glm::vec3 in = i > 0 ? pts[i] - pts[i - 1] : glm::vec3(0);
  glm::vec3 out = i + 1 < pts.size() ? pts[i + 1] - pts[i] : glm::vec3(0);
  glm::vec3 rIn = flatRight(glm::length(in) > 1e-4f ? in : out);
  glm::vec3 rOut = flatRight(glm::length(out) > 1e-4f ? out : in);
  glm::vec3 m = rIn + rOut;
  float cosHalf = glm::dot(glm::normalize(m), rOut);
  if (glm::length(m) < 1e-4f || cosHalf < 0.5f) return rOut;  // a hairpin: no mitre
  return glm::normalize(m) / cosHalf;
}

// A strip along a polyline, offsets measured to the right of travel.
void strip(ChunkBuilder& b, const std::vector<glm::vec3>& pts, float fromM, float toM,
           float left, float right, float y, Surface s, glm::vec4 colour, CollisionMesh* cm,
           std::vector<FlatQuad>* covers = nullptr) {
  float acc = 0;
  for (size_t i = 1; i < pts.size(); ++i) {
    glm::vec3 a = pts[i - 1], c = pts[i];
    float seg = glm::distance(a, c);
    float s0 = std::max(fromM, acc), s1 = std::min(toM, acc + seg);
    acc += seg;
    if (s1 - s0 < 0.01f || seg < 1e-4f) continue;
    glm::vec3 d = (c - a) / seg, r = flatRight(d);
    // Ends that fall on a polyline point take its mitre; cut ends stay square.
    glm::vec3 r0 = s0 <= acc - seg + 1e-3f ? mitreRight(pts, i - 1) : r;
    glm::vec3 r1 = s1 >= acc - 1e-3f ? mitreRight(pts, i) : r;
    glm::vec3 p0 = a + d * (s0 - (acc - seg)), p1 = a + d * (s1 - (acc - seg));
    p0.y = p1.y = y;
    std::array<glm::vec3, 4> q{p0 + r0 * left, p1 + r1 * left, p1 + r1 * right, p0 + r0 * right};
    b.flat(p0, s, q, colour);
    if (cm) b.collide(*cm, q);
    if (covers) covers->push_back(flatOf(q));
  }
}

// ---------------------------------------------------------------- 2 ground and water
const glm::vec4 kGrass(0.42f, 0.58f, 0.30f, 1), kDirt(0.55f, 0.52f, 0.42f, 1);
constexpr float kGroundCellM = 4;  // the grain of the ground's cut-outs under roads and blocks

// Shapes that lie over the ground, sorted into the ground tiles (chunk cells) they touch.
class GroundCovers {
 public:
  void add(const FlatQuad& q) {
    glm::vec2 lo = q[0], hi = q[0];
    for (const glm::vec2& p : q) lo = glm::min(lo, p), hi = glm::max(hi, p);
    for (int j = cell(lo.y); j <= cell(hi.y); ++j)
      for (int i = cell(lo.x); i <= cell(hi.x); ++i) byTile_[{i, j}].push_back(q);
  }
  void add(const Rect& r) {
    for (int j = cell(r.min.y); j <= cell(r.max.y); ++j)
      for (int i = cell(r.min.x); i <= cell(r.max.x); ++i) rectsByTile_[{i, j}].push_back(r);
  }
  // The open parts of a span of ground inside one tile.
  std::vector<Rect> openParts(const Rect& span) const {
    GroundCover cover(span, kGroundCellM);
    auto it = byTile_.find({cell(span.centre().x), cell(span.centre().y)});
    if (it != byTile_.end())
      for (const FlatQuad& q : it->second) cover.cover(q);
    auto rects = rectsByTile_.find({cell(span.centre().x), cell(span.centre().y)});
    if (rects != rectsByTile_.end())
      for (const Rect& r : rects->second) cover.cover(r);
    return cover.openRects();
  }

 private:
  static int cell(float m) { return int(std::floor(m / kChunkM)); }
  std::map<std::pair<int, int>, std::vector<FlatQuad>> byTile_;
  std::map<std::pair<int, int>, std::vector<Rect>> rectsByTile_;
};

// The river's bed and surface inside one ground tile, and its banks: slopes of mud from the
// land down to the bed, which a car that leaves the road can climb out of again.
void riverInTile(ChunkBuilder& b, const WaterArea& river, float x, float x1, float z, float z1) {
  constexpr float kBankM = 12;
  const glm::vec4 kMud(0.42f, 0.40f, 0.30f, 1);
  float bx0 = std::max(x, river.area.min.x + kBankM), bx1 = std::min(x1, river.area.max.x - kBankM);
  glm::vec3 anchor((bx0 + bx1) / 2, 0, (z + z1) / 2);
  CityChunk& c = b.chunkAt(anchor);
  std::array<glm::vec3, 4> bed{glm::vec3(bx0, river.bedY, z), glm::vec3(bx0, river.bedY, z1),
                               glm::vec3(bx1, river.bedY, z1), glm::vec3(bx1, river.bedY, z)};
  b.flat(anchor, Surface::Ground, bed, kDirt);
  b.collide(*c.ground, bed);
  std::array<glm::vec3, 4> surface = bed;
  for (auto& p : surface) p.y = river.surfaceY;
  // The water covers the whole channel, banks included.
  surface[0].x = surface[1].x = std::max(x, river.area.min.x);
  surface[2].x = surface[3].x = std::min(x1, river.area.max.x);
  b.flat(anchor, Surface::Water, surface, glm::vec4(1), 0.02f);
  for (float wx : {river.area.min.x, river.area.max.x}) {
    if (wx < x || wx > x1) continue;
    const bool west = wx == river.area.min.x;
    const float foot = west ? wx + kBankM : wx - kBankM;
    // Wound to face up: from the lower x edge to the higher one.
    const float lo = std::min(wx, foot), hi = std::max(wx, foot);
    const float yLo = west ? 0 : river.bedY, yHi = west ? river.bedY : 0;
    std::array<glm::vec3, 4> bank{glm::vec3(lo, yLo, z), glm::vec3(lo, yLo, z1), glm::vec3(hi, yHi, z1),
                                  glm::vec3(hi, yHi, z)};
    b.flat(anchor, Surface::Ground, bank, kMud, 0.05f);
    b.collide(*c.ground, bank);
  }
}

// Ground tiles follow the chunk grid, so each chunk holds the ground inside it. Wheels
// stand on the whole tile; the drawn grass and dirt leave out what roads, lots and blocks
// cover, and the river and the sea come with their own surfaces.
void groundAndWater(ChunkBuilder& b, const CityData& city, const GroundCovers& covers,
                    const std::set<std::pair<int, int>>& hillTiles) {
  const WaterArea* river = nullptr;
  for (auto& w : city.water)
    if (w.area.min.x > city.land.min.x) river = &w;
  const float gx0 = std::floor(city.land.min.x / kChunkM) * kChunkM;
  const float gz0 = std::floor(city.land.min.y / kChunkM) * kChunkM;
  for (float cz = gz0; cz < city.land.max.y; cz += kChunkM)
    for (float cx = gx0; cx < city.land.max.x; cx += kChunkM) {
      float x = std::max(cx, city.land.min.x), z = std::max(cz, city.land.min.y);
      float x1 = std::min(cx + kChunkM, city.land.max.x), z1 = std::min(cz + kChunkM, city.land.max.y);
      std::vector<std::pair<float, float>> spans{{x, x1}};
      if (river && river->area.min.x < x1 && river->area.max.x > x) {
        spans = {{x, std::max(x, river->area.min.x)}, {std::min(x1, river->area.max.x), x1}};
        riverInTile(b, *river, x, x1, z, z1);
      }
      for (auto [sx0, sx1] : spans) {
        if (sx1 - sx0 < 0.01f) continue;
        glm::vec3 anchor((sx0 + sx1) / 2, 0, (z + z1) / 2);
        int d = city.districtAt({anchor.x, anchor.z});
        // One grass in and out of the town, so that no seam shows where a district ends.
        const DistrictKind kind = d < 0 ? DistrictKind::Suburb : city.districts[size_t(d)].kind;
        const glm::vec4 colour = kind == DistrictKind::Port || kind == DistrictKind::Industrial ? kDirt : kGrass;
        for (const Rect& r : covers.openParts({{sx0, z}, {sx1, z1}}))
          b.flat(anchor, Surface::Ground,
                 {glm::vec3(r.min.x, -0.02f, r.min.y), glm::vec3(r.min.x, -0.02f, r.max.y),
                  glm::vec3(r.max.x, -0.02f, r.max.y), glm::vec3(r.max.x, -0.02f, r.min.y)},
                 colour, 0.05f);
        // Where hills rise, their own mesh is the ground (CountryDressing).
        const glm::ivec2 tile(int(std::floor(anchor.x / kChunkM)), int(std::floor(anchor.z / kChunkM)));
        if (!hillTiles.count({tile.x, tile.y}))
          b.collide(*b.chunkAt(anchor).ground, {glm::vec3(sx0, 0, z), glm::vec3(sx0, 0, z1),
                                                glm::vec3(sx1, 0, z1), glm::vec3(sx1, 0, z)});
      }
    }
  // The sea as a few big tiles west of the quay.
  for (auto& w : city.water) {
    if (&w == river) continue;
    for (float z = w.area.min.y; z < w.area.max.y; z += 2000) {
      float z1 = std::min(z + 2000, w.area.max.y);
      glm::vec3 anchor(w.area.max.x - 1, 0, (z + z1) / 2);
      b.flat(anchor, Surface::Water,
             {glm::vec3(w.area.min.x, w.surfaceY, z), glm::vec3(w.area.min.x, w.surfaceY, z1),
              glm::vec3(w.area.max.x, w.surfaceY, z1), glm::vec3(w.area.max.x, w.surfaceY, z)},
             glm::vec4(1), 0.02f);
    }
  }
}

// Containers come stacked (consecutive entries on one footprint, rising), row by row and
// yard by yard (consecutive runs inside one block). Near, each is its own box of its colour,
// and a top under the next container is left out; far, a stack is one box in the colour of
// its top container (the one seen from above), without the ends that face a stack at least
// as tall across the narrow gap in its row.
struct Stack {
  size_t first, end;  // its containers, bottom to top
  Rect footprint;
  float topY;
};

std::vector<Stack> stacksOf(const std::vector<Container>& containers) {
  constexpr float kHeightM = 2.59f;
  std::vector<Stack> stacks;
  for (size_t first = 0; first < containers.size();) {
    const Container& bottom = containers[first];
    size_t end = first + 1;
    while (end < containers.size() && containers[end].footprint.min == bottom.footprint.min &&
           containers[end].footprint.max == bottom.footprint.max && containers[end].baseY > containers[end - 1].baseY)
      ++end;
    stacks.push_back({first, end, bottom.footprint, kRoadY + containers[end - 1].baseY + kHeightM});
    first = end;
  }
  return stacks;
}

// Does `other` stand at least as tall right beside `s` along the row, on the side `dirX`?
bool hidesEnd(const Stack& s, const Stack& other, float dirX) {
  constexpr float kRowGapM = 1.0f;  // wider gaps show the ends
  const float gap = dirX > 0 ? other.footprint.min.x - s.footprint.max.x
                             : s.footprint.min.x - other.footprint.max.x;
  return gap >= 0 && gap < kRowGapM && other.footprint.min.y == s.footprint.min.y &&
         other.footprint.max.y == s.footprint.max.y && other.topY >= s.topY;
}

void containerStacks(ChunkBuilder& b, const CityData& city) {
  constexpr float kHeightM = 2.59f;
  const std::vector<Container>& containers = city.containers;
  const std::vector<Stack> stacks = stacksOf(containers);
  const Rect* yardArea = nullptr;
  CityChunk::Yard yard;
  auto finishYard = [&] {
    if (!yardArea) return;
    b.setYard(nullptr);
    const glm::vec2 centre = yardArea->centre();
    if (yard.near) b.chunkAt(glm::vec3(centre.x, 0, centre.y)).yards.push_back(std::move(yard));
    yard = {};
  };
  for (size_t i = 0; i < stacks.size(); ++i) {
    const Stack& st = stacks[i];
    const Rect& fp = st.footprint;
    if (!yardArea || !yardArea->contains(fp.centre())) {
      finishYard();
      yardArea = nullptr;
      for (const Block& blk : city.blocks)
        if (blk.area.contains(fp.centre())) yardArea = &blk.area;
      if (yardArea) b.setYard(&yard);
    }
    CollisionMesh* cm = b.chunkAt(glm::vec3(fp.centre().x, 0, fp.centre().y)).obstacles.get();
    b.setDetail(ChunkBuilder::Detail::NearOnly);
    for (size_t k = st.first; k < st.end; ++k) {
      glm::vec3 lo(fp.min.x, kRoadY + containers[k].baseY, fp.min.y);
      glm::vec3 hi(fp.max.x, kRoadY + containers[k].baseY + kHeightM, fp.max.y);
      b.box(lo, hi, Surface::Painted, Surface::Painted, glm::vec4(containers[k].colour, 1), false, cm,
            false, k + 1 < st.end ? ChunkBuilder::kHideTop : 0);
    }
    unsigned hiddenEnds = 0;
    if (i > 0 && hidesEnd(st, stacks[i - 1], -1)) hiddenEnds |= ChunkBuilder::kHideWest;
    if (i + 1 < stacks.size() && hidesEnd(st, stacks[i + 1], 1)) hiddenEnds |= ChunkBuilder::kHideEast;
    b.setDetail(ChunkBuilder::Detail::FarOnly);
    b.box(glm::vec3(fp.min.x, kRoadY + containers[st.first].baseY, fp.min.y), glm::vec3(fp.max.x, st.topY, fp.max.y),
          Surface::Painted, Surface::Painted, glm::vec4(containers[st.end - 1].colour, 1), false, nullptr,
          false, hiddenEnds);
    b.setDetail(ChunkBuilder::Detail::Both);
  }
  finishYard();
}

// ---------------------------------------------------------------- 3 roads and markings
const glm::vec4 kWhite(1), kAsphalt(0.32f, 0.32f, 0.34f, 1);

// How far each junction's square reaches from its centre, 0 where a road only runs on: the
// road strips stop there. A node of two edges of different kinds is a junction too.
std::vector<float> junctionRadii(const RoadGraph& roads) {
  std::vector<float> nodeRadius(roads.nodes().size(), 0);
  for (size_t n = 0; n < roads.nodes().size(); ++n)
    if (roads.node(int(n)).edges.size() > 2 ||
        (roads.node(int(n)).edges.size() == 2 &&
         roads.edge(roads.node(int(n)).edges[0]).kind != roads.edge(roads.node(int(n)).edges[1]).kind))
      for (int e : roads.node(int(n)).edges)
        nodeRadius[n] = std::max(nodeRadius[n], roads.edge(e).halfWidthM() + 1);
  return nodeRadius;
}

// One road's asphalt between its junctions, and its lines.
void roadAndMarkings(ChunkBuilder& b, const RoadEdge& e, float from, float to,
                     std::vector<FlatQuad>& roadQuads) {
  float hw = e.halfWidthM();
  strip(b, e.points, from, to, -hw, hw, kRoadY, Surface::Road, kAsphalt, nullptr, &roadQuads);
  float lanes = float(e.profile.lanesPerDir) * e.profile.laneWidthM;
  // Centre line: double yellow on main roads, dashed white on small ones.
  if (e.profile.lanesPerDir >= 2) {
    strip(b, e.points, from, to, -0.35f, -0.2f, kMarkY, Surface::MarkingYellow, kWhite, nullptr);
    strip(b, e.points, from, to, 0.2f, 0.35f, kMarkY, Surface::MarkingYellow, kWhite, nullptr);
  }
  for (float side : {1.0f, -1.0f}) {
    float edgeLine = side * (lanes - 0.3f);
    strip(b, e.points, from, to, std::min(edgeLine, edgeLine + side * 0.15f),
          std::max(edgeLine, edgeLine + side * 0.15f), kMarkY, Surface::MarkingWhite, kWhite, nullptr);
    for (int k = 1; k < e.profile.lanesPerDir; ++k) {
      float o = side * float(k) * e.profile.laneWidthM;
      b.setDetail(ChunkBuilder::Detail::NearOnly);  // far dashes are thinner than a pixel
      for (float s = from + 2; s + 3 < to; s += 12)
        strip(b, e.points, s, s + 4, o - 0.07f, o + 0.07f, kMarkY, Surface::MarkingWhite, kWhite, nullptr);
      b.setDetail(ChunkBuilder::Detail::Both);
    }
  }
}

// A plain asphalt square over each junction, turned to its first road.
void junctionSquares(ChunkBuilder& b, const RoadGraph& roads, const std::vector<float>& nodeRadius,
                     GroundCovers& covers) {
  for (size_t n = 0; n < roads.nodes().size(); ++n) {
    float r = nodeRadius[n];
    if (r <= 0) continue;
    glm::vec3 p = roads.node(int(n)).position;
    const RoadEdge& e = roads.edge(roads.node(int(n)).edges[0]);
    glm::vec3 d = e.from == int(n) ? e.points[1] - e.points[0]
                                   : e.points[e.points.size() - 2] - e.points.back();
    d = glm::length(glm::vec3(d.x, 0, d.z)) > 1e-4f ? glm::normalize(glm::vec3(d.x, 0, d.z))
                                                     : glm::vec3(0, 0, 1);
    glm::vec3 rt = flatRight(d);
    p.y = kRoadY;
    const std::array<glm::vec3, 4> square{p - d * r - rt * r, p + d * r - rt * r,
                                          p + d * r + rt * r, p - d * r + rt * r};
    b.flat(p, Surface::Road, square, kAsphalt);
    covers.add(flatOf(square));
  }
}

void roadsAndMarkings(ChunkBuilder& b, const RoadGraph& roads, GroundCovers& covers) {
  const std::vector<float> nodeRadius = junctionRadii(roads);
  std::vector<FlatQuad> roadQuads;
  for (auto& e : roads.edges())
    roadAndMarkings(b, e, nodeRadius[size_t(e.from)], e.lengthM - nodeRadius[size_t(e.to)], roadQuads);
  junctionSquares(b, roads, nodeRadius, covers);
  for (const FlatQuad& q : roadQuads) covers.add(q);
}

// ---------------------------------------------------------------- 4 blocks and buildings
// (what each building looks like: BuildingShapes.h)
// Kerbed blocks (parks grassed), flat open lots; the ground is laid round them afterwards.
void blocks(ChunkBuilder& b, const CityData& city, GroundCovers& covers) {
  for (auto& blk : city.blocks) {
    bool lot = blk.kind == BlockKind::OpenLot;
    glm::vec4 colour = blk.kind == BlockKind::Park ? kGrass
                       : lot ? kAsphalt : glm::vec4(0.70f, 0.69f, 0.66f, 1);
    float top = lot ? kRoadY : kKerbY;
    glm::vec3 lo(blk.area.min.x, -0.02f, blk.area.min.y), hi(blk.area.max.x, top, blk.area.max.y);
    CityChunk& c = b.chunkAt((lo + hi) * 0.5f);
    covers.add(blk.area);
    if (lot) {
      b.flat((lo + hi) * 0.5f, Surface::Road, {glm::vec3(lo.x, top, lo.z), glm::vec3(lo.x, top, hi.z),
                                               glm::vec3(hi.x, top, hi.z), glm::vec3(hi.x, top, lo.z)}, colour);
    } else {
      b.box(lo, hi, Surface::Concrete, blk.kind == BlockKind::Park ? Surface::Ground : Surface::Concrete,
            colour, false, c.obstacles.get());
    }
  }
}

// Which faces of each building look onto a street (its shopfronts and entrance go there)
// and which carry a garage door (kept plain, the door's leaf stands before them).
constexpr float kStreetFaceM = 14;  // from a face to the kerb of the nearest road
constexpr float kYardFaceM = 45;    // the farthest a yard lets a face still look onto a street

std::vector<BuildingSite> buildingSites(const CityData& city) {
  std::vector<BuildingSite> sites(city.buildings.size());
  for (size_t i = 0; i < city.buildings.size(); ++i) {
    const Building& bd = city.buildings[i];
    sites[i].baseY = bd.baseY > 0 ? bd.baseY : kKerbY;
    if (bd.baseY > 0) continue;
    const glm::vec2 c = bd.footprint.centre(), h = bd.footprint.size() / 2.0f;
    const glm::vec2 normals[kFaceCount] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // A building set back from every street still turns its nearest face to one.
    float nearestM = kYardFaceM;
    int nearestFace = -1;
    for (int k = 0; k < kFaceCount; ++k) {
      const glm::vec2 face = c + normals[k] * (glm::abs(normals[k].x) * h.x + glm::abs(normals[k].y) * h.y + 1);
      const RoadPoint p = city.roads.nearest({face.x, 0, face.y});
      if (!p.valid()) continue;
      const float kerbM = p.distanceM - city.roads.edge(p.edge).halfWidthM();
      if (kerbM < kStreetFaceM) sites[i].streetFaces |= 1u << k;
      if (kerbM < nearestM) nearestM = kerbM, nearestFace = k;
    }
    if (!sites[i].streetFaces && nearestFace >= 0) sites[i].streetFaces = 1u << nearestFace;
  }
  for (const GarageDoor& door : city.garageDoors) {
    const glm::vec2 at(door.pose.position.x, door.pose.position.z);
    const int i = city.buildingAt(at, 0.5f);
    if (i < 0) continue;
    const glm::vec3 n = dirOfYaw(door.pose.yawDeg);
    const int k = std::abs(n.x) > std::abs(n.z) ? (n.x > 0 ? 1 : 3) : (n.z > 0 ? 2 : 0);
    sites[size_t(i)].doorFaces |= 1u << k;
  }
  return sites;
}

TriangleList trianglesOf(const MeshBuilder& m) {
  if (m.vertexCount() == 0) return {};
  std::shared_ptr<Mesh> mesh = m.build();
  return {std::move(mesh->vertices), std::move(mesh->indices)};
}

void append(TriangleList& to, const MeshBuilder& m) {
  if (m.vertexCount() == 0) return;
  const std::shared_ptr<Mesh> part = m.build();
  const auto base = uint32_t(to.vertices.size());
  to.vertices.insert(to.vertices.end(), part->vertices.begin(), part->vertices.end());
  for (uint32_t i : part->indices) to.indices.push_back(base + i);
}

// One mesh for a cell's details: painted parts, then the signs as a second slot.
std::shared_ptr<Mesh> detailMesh(const TriangleList& painted, const TriangleList& signs) {
  auto m = std::make_shared<Mesh>();
  m->vertices = painted.vertices;
  m->indices = painted.indices;
  if (signs.indices.empty()) return m;
  const auto base = uint32_t(m->vertices.size());
  m->vertices.insert(m->vertices.end(), signs.vertices.begin(), signs.vertices.end());
  for (uint32_t i : signs.indices) m->indices.push_back(base + i);
  m->subMeshes = {{0, uint32_t(painted.indices.size())},
                  {uint32_t(painted.indices.size()), uint32_t(signs.indices.size())}};
  return m;
}

void buildings(ChunkBuilder& b, const CityData& city, CityMeshes& out) {
  const std::vector<BuildingSite> sites = buildingSites(city);
  const int signRows = int(shopSignKeys().size());
  std::map<std::pair<int, int>, std::pair<TriangleList, TriangleList>> cells;  // painted, signs
  for (size_t i = 0; i < city.buildings.size(); ++i) {
    const Building& bd = city.buildings[i];
    const BuildingShape shape = buildingShape(bd, sites[i], uint32_t(i), signRows);
    const glm::vec2 c = bd.footprint.centre();
    const glm::vec3 anchor(c.x, 0, c.y);
    CollisionMesh* walls = b.chunkAt(anchor).obstacles.get();
    for (const auto& [lo, hi] : shape.solids)
      b.box(lo, hi, Surface::Painted, Surface::Painted, glm::vec4(1), false, walls, false, ChunkBuilder::kHideAll);
    for (const auto& q : shape.walls) b.collide(*walls, q);
    b.triangles(anchor, Surface::Facade, trianglesOf(shape.facade));
    b.triangles(anchor, Surface::Painted, trianglesOf(shape.painted));
    auto& [painted, signs] = cells[{int(std::floor(c.x / kDetailCellM)), int(std::floor(c.y / kDetailCellM))}];
    append(painted, shape.detail);
    append(signs, shape.signs);
    out.roofProps.insert(out.roofProps.end(), shape.props.begin(), shape.props.end());
  }
  for (const auto& [key, parts] : cells) {
    const glm::vec3 centre((float(key.first) + 0.5f) * kDetailCellM, 0, (float(key.second) + 0.5f) * kDetailCellM);
    if (!parts.first.indices.empty()) b.chunkAt(centre).details.push_back(detailMesh(parts.first, parts.second));
  }
  for (size_t k = 0; k < kRoofPropKinds; ++k) out.roofPropMeshes[k] = roofPropMesh(RoofPropKind(k));
}

// ---------------------------------------------------------------- 5 trees
const glm::vec4 kMetal = tuning::kStreetMetal;

void trees(ChunkBuilder& b, const CityData& city) {
  for (size_t i = 0; i < city.trees.size(); ++i) {
    const Tree& t = city.trees[i];
    glm::vec3 p = t.position;
    const auto hash = uint32_t(i * 2246822519u) ^ uint32_t(std::lround(p.x * 7 + p.z * 13));
    // The trunk's collision is a round post of its own (CityObjects); what is drawn tapers.
    const TreeShape shape = treeShape(treeKindAt(city, p, hash), p, t.heightM, hash);
    b.setDetail(ChunkBuilder::Detail::NearOnly);
    b.triangles(p, Surface::Painted, shape.near);
    b.setDetail(ChunkBuilder::Detail::FarOnly);  // far crowns stand on nothing visible
    b.triangles(p, Surface::Painted, shape.far);
    b.setDetail(ChunkBuilder::Detail::Both);
  }
}

// ---------------------------------------------------------------- 6 bridge and ramps
void bridges(ChunkBuilder& b, const CityData& city) {
  for (auto& br : city.bridges) {
    glm::vec3 lo(br.deck.min.x, -1.0f, br.deck.min.y), hi(br.deck.max.x, 0.0f, br.deck.max.y);
    CityChunk& c = b.chunkAt((lo + hi) * 0.5f);
    b.box(lo, hi, Surface::Concrete, Surface::Concrete, glm::vec4(0.62f, 0.62f, 0.60f, 1), false,
          nullptr, true);
    std::array<glm::vec3, 4> top{glm::vec3(lo.x, 0, lo.z), glm::vec3(lo.x, 0, hi.z),
                                 glm::vec3(hi.x, 0, hi.z), glm::vec3(hi.x, 0, lo.z)};
    b.collide(*c.ground, top);
    for (float z : {lo.z, hi.z - 0.4f})
      b.box({lo.x, 0, z}, {hi.x, 1.1f, z + 0.4f}, Surface::Painted, Surface::Painted, kMetal, false,
            c.obstacles.get());
  }
}

void ramps(ChunkBuilder& b, const CityData& city) {
  for (auto& rp : city.ramps) {
    glm::vec3 f = dirOfYaw(rp.pose.yawDeg);
    glm::vec3 r = flatRight(f), p = rp.pose.position;
    glm::vec3 a = p - f * (rp.lengthM / 2), e = p + f * (rp.lengthM / 2);
    glm::vec3 up(0, rp.heightM, 0);
    float hw = rp.widthM / 2;
    std::array<glm::vec3, 4> slope{a - r * hw, e - r * hw + up, e + r * hw + up, a + r * hw};
    b.flat(p, Surface::Concrete, slope, glm::vec4(0.75f, 0.7f, 0.3f, 1));
    CityChunk& c = b.chunkAt(p);
    b.collide(*c.ground, slope);
    std::array<glm::vec3, 4> back{e + r * hw, e + r * hw + up, e - r * hw + up, e - r * hw};
    b.quad(p, Surface::Concrete, back, {glm::vec2(0), glm::vec2(0, 1), glm::vec2(1), glm::vec2(1, 0)},
           glm::vec4(0.6f, 0.6f, 0.6f, 1));
    b.collide(*c.obstacles, back);
  }
}

// What the dressing stages drew, into the chunks it falls in.
void addKit(ChunkBuilder& b, const ShapeKit& kit) {
  for (const auto& [key, tris] : kit.pieces()) {
    const glm::vec3 anchor((float(key.cell.x) + 0.5f) * kChunkM, 0, (float(key.cell.y) + 0.5f) * kChunkM);
    b.setDetail(key.detail == PieceDetail::NearOnly  ? ChunkBuilder::Detail::NearOnly
                : key.detail == PieceDetail::FarOnly ? ChunkBuilder::Detail::FarOnly
                                                     : ChunkBuilder::Detail::Both);
    b.triangles(anchor, key.surface, tris);
  }
  b.setDetail(ChunkBuilder::Detail::Both);
  for (const auto& [cell, collision] : kit.collision()) {
    CityChunk& c = b.chunkAt({(float(cell.first) + 0.5f) * kChunkM, 0, (float(cell.second) + 0.5f) * kChunkM});
    for (auto [from, to] : {std::pair{&collision.ground, c.ground.get()}, {&collision.obstacles, c.obstacles.get()}}) {
      const auto base = uint32_t(to->vertices.size());
      to->vertices.insert(to->vertices.end(), from->vertices.begin(), from->vertices.end());
      for (uint32_t i : from->indices) to->indices.push_back(base + i);
    }
  }
}

// ---------------------------------------------------------------- 7 skyline
// Silhouettes on a unit ring: slabs, towers stepped back as they rise, spires and low wide
// blocks before them. The scene keeps the ring centred on the camera just inside the far
// clip, so it reads as a distant city whatever the view distance; the window texture is
// mapped so that a floor is about 3.5 m at the default view distance.
constexpr int kSkylineTowers = 260;
// The silhouettes stand in a few distant towns with open horizon between: all round the
// ring they read as a wall round the map.
constexpr int kSkylineTowns = 7;
constexpr float kTownMinHalfArc = 0.12f, kTownMaxHalfArc = 0.32f;  // radians either side
constexpr float kSkylineFloor = 3.5f / (tuning::kViewDistanceM * tuning::kSkylineShare);
constexpr float kSkylineTile = kSkylineFloor * kSkylineTileFloors;  // one texture repeat

std::shared_ptr<Mesh> skylineRing(uint64_t seed) {
  MeshBuilder m;
  uint64_t h = 0x9E3779B97F4A7C15ull ^ seed;
  auto next = [&h] {
    h = h * 6364136223846793005ull + 1442695040888963407ull;
    return float((h >> 33) % 10000) / 10000.0f;
  };
  // Seen from the middle only: the walls that face it, no roofs.
  auto tier = [&](glm::vec3 foot, float halfW, float height, float shade) {
    m.color(glm::vec4(glm::vec3(shade), 1));
    const glm::vec2 normals[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (glm::vec2 n : normals) {
      if (n.x * foot.x + n.y * foot.z > 0.2f * glm::length(glm::vec2(foot.x, foot.z))) continue;
      const glm::vec2 c = glm::vec2(foot.x, foot.z) + n * halfW, along(-n.y, n.x);
      const glm::vec3 p[4] = {{c.x - along.x * halfW, foot.y, c.y - along.y * halfW},
                              {c.x - along.x * halfW, foot.y + height, c.y - along.y * halfW},
                              {c.x + along.x * halfW, foot.y + height, c.y + along.y * halfW},
                              {c.x + along.x * halfW, foot.y, c.y + along.y * halfW}};
      const float u = (c.x * along.x + c.y * along.y) / kSkylineTile, w = halfW / kSkylineTile;
      const glm::vec2 uv[4] = {{u - w, foot.y / kSkylineTile}, {u - w, (foot.y + height) / kSkylineTile},
                               {u + w, (foot.y + height) / kSkylineTile}, {u + w, foot.y / kSkylineTile}};
      m.quad(p, {n.x, 0, n.y}, uv);
    }
  };
  struct Town {
    float middle, halfArc;
  };
  std::vector<Town> towns;
  for (int t = 0; t < kSkylineTowns; ++t)
    towns.push_back({(float(t) + next() * 0.7f) / kSkylineTowns * 2 * kPi,
                     kTownMinHalfArc + (kTownMaxHalfArc - kTownMinHalfArc) * next()});
  // 1 in a town's middle, falling to 0 at its edge.
  auto townAt = [&towns](float a) {
    float best = 0;
    for (const Town& t : towns) {
      const float off = std::abs(std::remainder(a - t.middle, 2 * kPi));
      best = std::max(best, 1 - off / t.halfArc);
    }
    return best;
  };
  for (int k = 0; k < kSkylineTowers; ++k) {
    const float a = (float(k) + next() * 0.6f) / kSkylineTowers * 2 * kPi;
    const float town = townAt(a);
    if (next() > town * 1.6f) continue;  // thinning out toward a town's edge
    const glm::vec3 dir(std::cos(a), 0, std::sin(a));
    const float shade = 0.8f + 0.4f * next();
    const float kind = next();
    if (kind < 0.3f) {  // a low wide block, a little nearer
      tier(dir * 0.975f + glm::vec3(0, -0.01f, 0), 0.02f + 0.015f * next(), 0.025f + 0.015f * next(), shade * 0.9f);
      continue;
    }
    // The towers rise toward a town's middle.
    float halfW = 0.01f + 0.014f * next(), height = (0.03f + 0.11f * next() * next()) * (0.6f + 0.6f * town);
    glm::vec3 foot = dir + glm::vec3(0, -0.01f, 0);
    const int tiers = kind < 0.7f ? 1 : (kind < 0.9f ? 2 : 3);
    for (int t = 0; t < tiers; ++t) {
      const float part = tiers == 1 ? height : height * (t == 0 ? 0.55f : 0.45f / float(tiers - 1));
      tier(foot, halfW, part, shade);
      foot.y += part;
      halfW *= 0.72f;
    }
    if (kind > 0.93f) tier(foot, halfW * 0.15f, height * 0.35f, shade);  // a spire
  }
  std::shared_ptr<Mesh> ring = m.build("skyline");
  ring->recalculateBounds();
  return ring;
}

// ---------------------------------------------------------------- 8 names, bounds and totals
// A far version takes its near version's bounds, so that exactly one of the two is within
// its draw range at any distance.
void shareBounds(const Mesh& near, Mesh& far) {
  far.name = near.name + "_far";
  far.boundsMin = near.boundsMin;
  far.boundsMax = near.boundsMax;
}

std::string chunkMeshName(const CityChunk& c, const std::string& part) {
  return "city_" + std::to_string(c.cell.x) + "_" + std::to_string(c.cell.y) + "_" + part;
}

// Built by appending, the lists hold up to twice what they need; the city keeps them for
// the whole run. Its drawn meshes are read by the renderer alone, which lets go of them
// once they are on the GPU.
void compact(Mesh& m) {
  m.vertices.shrink_to_fit();
  m.indices.shrink_to_fit();
  m.gpuOnly = true;
}

void compact(CollisionMesh& m) {
  m.vertices.shrink_to_fit();
  m.indices.shrink_to_fit();
}

void finishChunks(CityMeshes& out) {
  for (auto& c : out.chunks) {
    for (auto& m : c.meshes)
      if (m) compact(*m);
    for (auto& m : c.farMeshes)
      if (m) compact(*m);
    for (auto& y : c.yards) {
      if (y.near) compact(*y.near);
      if (y.far) compact(*y.far);
    }
    compact(*c.ground);
    compact(*c.obstacles);
  }
  for (auto& c : out.chunks)
    for (size_t s = 0; s < kSurfaceCount; ++s) {
      auto& m = c.meshes[s];
      if (!m) continue;
      m->name = chunkMeshName(c, std::to_string(s));
      m->boundsMin = glm::vec3(1e30f);
      m->boundsMax = glm::vec3(-1e30f);
      for (auto& v : m->vertices)
        m->boundsMin = glm::min(m->boundsMin, v.position), m->boundsMax = glm::max(m->boundsMax, v.position);
      out.vertexCount += m->vertices.size();
      out.triangleCount += m->indices.size() / 3;
      if (auto& far = c.farMeshes[s]) shareBounds(*m, *far);
    }
  for (auto& c : out.chunks)
    for (size_t d = 0; d < c.details.size(); ++d) {
      Mesh& m = *c.details[d];
      m.name = chunkMeshName(c, "detail" + std::to_string(d));
      m.recalculateBounds();
      out.vertexCount += m.vertices.size();
      out.triangleCount += m.indices.size() / 3;
    }
  for (auto& c : out.chunks)
    for (size_t y = 0; y < c.yards.size(); ++y) {
      Mesh& near = *c.yards[y].near;
      near.name = chunkMeshName(c, "yard" + std::to_string(y));
      near.recalculateBounds();
      out.vertexCount += near.vertices.size();
      out.triangleCount += near.indices.size() / 3;
      if (auto& far = c.yards[y].far) shareBounds(near, *far);
    }
}

}  // namespace

size_t CityMeshes::bytes() const {
  size_t n = 0;
  auto meshBytes = [](const Mesh& m) {
    return m.vertices.capacity() * sizeof(Vertex) + m.indices.capacity() * sizeof(uint32_t);
  };
  for (auto& c : chunks) {
    for (auto& m : c.meshes)
      if (m) n += meshBytes(*m);
    for (auto& m : c.farMeshes)
      if (m) n += meshBytes(*m);
    for (auto& y : c.yards) n += meshBytes(*y.near) + (y.far ? meshBytes(*y.far) : 0);
    for (auto& d : c.details) n += meshBytes(*d);
    for (auto* cm : {c.ground.get(), c.obstacles.get()})
      n += cm->vertices.capacity() * sizeof(glm::vec3) + cm->indices.capacity() * 4;
  }
  if (skyline) n += meshBytes(*skyline);
  for (auto& m : roofPropMeshes)
    if (m) n += meshBytes(*m);
  return n;
}

CityMeshes buildCityMeshes(const CityData& city) {
  CityMeshes out;
  ChunkBuilder b(out);
  GroundCovers covers;
  roadsAndMarkings(b, city.roads, covers);
  blocks(b, city, covers);
  ShapeKit kit;
  const CountryGround country = dressCountry(city, kit);
  for (const FlatQuad& q : country.covered) covers.add(q);
  for (const Rect& r : country.coveredRects) covers.add(r);
  groundAndWater(b, city, covers, country.hillTiles);
  buildings(b, city, out);
  containerStacks(b, city);
  trees(b, city);
  bridges(b, city);
  ramps(b, city);
  dressStreets(city, kit);
  plantGreenery(city, kit);
  addKit(b, kit);
  out.skyline = skylineRing(city.seed);
  finishChunks(out);
  return out;
}

}  // namespace dd::city
