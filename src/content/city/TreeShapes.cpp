// Trees from a handful of primitives: stretched icosahedra for the lobes of a crown, cones
// for conifer tiers and trunks, bent strips for palm fronds. Normals are smooth (radial), so
// the sun lit per vertex rounds each lobe; colours darken under a crown and lighten on top.
#include "content/city/TreeShapes.h"

#include <array>
#include <cmath>

#include "content/city/CityTuning.h"
#include "engine/core/MathUtil.h"

namespace dd::city {

namespace {

const glm::vec3 kBark(0.36f, 0.26f, 0.18f), kPalmBark(0.55f, 0.45f, 0.32f);
// Leaf greens of broad-leaved trees, conifers and palms; lobes pick among them.
const std::array<glm::vec3, 3> kLeafGreens{glm::vec3(0.22f, 0.42f, 0.16f), glm::vec3(0.30f, 0.50f, 0.18f),
                                           glm::vec3(0.20f, 0.36f, 0.20f)};
const glm::vec3 kConiferGreen(0.13f, 0.30f, 0.20f), kPalmGreen(0.32f, 0.52f, 0.20f);
const glm::vec3 kSunlitLeaves(0.62f, 0.72f, 0.30f);  // what the top of a crown leans toward
constexpr float kUnderShade = 0.7f;                  // the underside of a crown, in its own shade

float unitHash(uint32_t& h) {
  h = h * 1664525u + 1013904223u;
  return float(h >> 8) / float(1u << 24);
}

// Appends vertices and triangles, each turned to face `outward`.
class Shaper {
 public:
  explicit Shaper(TriangleList& out) : out_(out) {}

  uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec3 colour) {
    out_.vertices.push_back({p, n, glm::vec2(0), glm::vec4(colour, 1)});
    return uint32_t(out_.vertices.size() - 1);
  }
  void triangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
    const auto& v = out_.vertices;
    glm::vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (glm::dot(n, n) < 1e-12f) return;  // the point of a cone: nothing to draw
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    out_.indices.insert(out_.indices.end(), {a, b, c});
  }
  glm::vec3 at(uint32_t i) const { return out_.vertices[i].position; }

  // The colour of leaves at p in a crown spanning [bottom, top]: shaded below, sunlit above.
  static glm::vec3 leafColour(glm::vec3 green, float y, float bottom, float top, glm::vec3 n) {
    float up = glm::clamp((y - bottom) / std::max(top - bottom, 0.1f), 0.0f, 1.0f);
    glm::vec3 c = green * glm::mix(kUnderShade, 1.0f, up);
    return glm::mix(c, kSunlitLeaves, 0.35f * up * up * glm::clamp(n.y + 0.3f, 0.0f, 1.0f));
  }

  // A stretched icosahedron: 12 vertices, 20 triangles.
  void lobe(glm::vec3 centre, glm::vec3 radii, glm::vec3 green, float bottom, float top) {
    constexpr float g = 1.618034f;
    static const glm::vec3 kCorners[12] = {{-1, g, 0}, {1, g, 0},  {-1, -g, 0}, {1, -g, 0},
                                           {0, -1, g}, {0, 1, g},  {0, -1, -g}, {0, 1, -g},
                                           {g, 0, -1}, {g, 0, 1},  {-g, 0, -1}, {-g, 0, 1}};
    static const int kFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                      {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                      {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                      {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    const auto base = uint32_t(out_.vertices.size());
    for (glm::vec3 c : kCorners) {
      glm::vec3 u = glm::normalize(c);
      glm::vec3 p = centre + u * radii;
      glm::vec3 n = glm::normalize(u / radii);
      vertex(p, n, leafColour(green, p.y, bottom, top, n));
    }
    for (auto& f : kFaces) {
      glm::vec3 mid = (at(base + f[0]) + at(base + f[1]) + at(base + f[2])) / 3.0f;
      triangle(base + f[0], base + f[1], base + f[2], mid - centre);
    }
  }

  // A far stand-in of a lobe: an octahedron, 8 triangles.
  void blob(glm::vec3 centre, glm::vec3 radii, glm::vec3 green, float bottom, float top) {
    static const glm::vec3 kAxes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const auto base = uint32_t(out_.vertices.size());
    for (glm::vec3 a : kAxes) {
      glm::vec3 p = centre + a * radii;
      vertex(p, a, leafColour(green, p.y, bottom, top, a));
    }
    for (uint32_t y : {2u, 3u})
      for (auto [x, z] : {std::pair{0u, 4u}, {4u, 1u}, {1u, 5u}, {5u, 0u}})
        triangle(base + y, base + x, base + z, at(base + y) + at(base + x) + at(base + z) - 3.0f * centre);
  }

  // A tapering prism (or a cone when topRadius is 0) from `foot` to `tip`, without caps.
  void frustum(glm::vec3 foot, glm::vec3 tip, float footRadius, float topRadius, int sides,
               glm::vec3 footColour, glm::vec3 tipColour, float turn = 0) {
    const float slope = (footRadius - topRadius) / std::max(glm::distance(foot, tip), 0.01f);
    const auto base = uint32_t(out_.vertices.size());
    for (int k = 0; k <= sides; ++k) {
      float a = (float(k) / float(sides) + turn) * 2 * kPi;
      glm::vec3 side(std::cos(a), 0, std::sin(a));
      glm::vec3 n = glm::normalize(side + glm::vec3(0, slope, 0));
      vertex(foot + side * footRadius, n, footColour);
      vertex(tip + side * topRadius, n, tipColour);
    }
    for (int k = 0; k < sides; ++k) {
      uint32_t a = base + uint32_t(2 * k);
      glm::vec3 out = (at(a) + at(a + 2)) * 0.5f - foot;
      out.y = 0;
      triangle(a, a + 1, a + 3, out);
      triangle(a, a + 3, a + 2, out);
    }
  }

  // A flat ring under a conifer tier, seen from the road below.
  void underside(glm::vec3 centre, float radius, int sides, glm::vec3 colour, float turn) {
    const uint32_t mid = vertex(centre, glm::vec3(0, -1, 0), colour);
    for (int k = 0; k < sides; ++k) {
      auto corner = [&](int i) {
        float a = (float(i) / float(sides) + turn) * 2 * kPi;
        return vertex(centre + glm::vec3(std::cos(a), 0, std::sin(a)) * radius, glm::vec3(0, -1, 0), colour);
      };
      uint32_t a = corner(k), b = corner(k + 1);
      triangle(mid, a, b, glm::vec3(0, -1, 0));
    }
  }

  // A palm frond: a strip from the crown outward that droops, seen from both sides.
  void frond(glm::vec3 root, glm::vec3 dir, float lengthM, glm::vec3 green) {
    const glm::vec3 across = glm::normalize(glm::cross(dir, glm::vec3(0, 1, 0)));
    const float widths[3] = {0.15f, 0.55f, 0.05f};
    const float rise[3] = {0.0f, 0.15f, -0.55f};  // up, then down, in lengths
    for (float side : {1.0f, -1.0f}) {
      const glm::vec3 face(0, side, 0);
      const auto base = uint32_t(out_.vertices.size());
      for (int k = 0; k < 3; ++k) {
        glm::vec3 c = root + dir * (lengthM * float(k) / 2) + glm::vec3(0, rise[k] * lengthM, 0);
        glm::vec3 colour = green * (side > 0 ? 1.0f : kUnderShade);
        vertex(c - across * widths[k] * lengthM, face, colour);
        vertex(c + across * widths[k] * lengthM, face, colour);
      }
      for (uint32_t k = 0; k < 2; ++k) {
        uint32_t a = base + 2 * k;
        triangle(a, a + 1, a + 3, face);
        triangle(a, a + 3, a + 2, face);
      }
    }
  }

 private:
  TriangleList& out_;
};

glm::vec3 greenOf(uint32_t& h) { return kLeafGreens[size_t(unitHash(h) * 2.999f)]; }

// A trunk to 40 % of the height under a crown of a big lobe, three round it and one on top.
void broadleaf(TreeShape& t, glm::vec3 foot, float h, uint32_t hash) {
  Shaper near(t.near), far(t.far);
  const float r = h * 0.3f, bottom = foot.y + h * 0.35f, top = foot.y + h;
  near.frustum(foot, foot + glm::vec3(0, h * 0.5f, 0), h * 0.028f, h * 0.012f, 5, kBark * 0.8f, kBark, unitHash(hash));
  const glm::vec3 heart = foot + glm::vec3(0, h * 0.62f, 0);
  near.lobe(heart, glm::vec3(r * 0.85f, r * 0.72f, r * 0.85f), greenOf(hash), bottom, top);
  const float turn = unitHash(hash) * 2 * kPi;
  for (int k = 0; k < 3; ++k) {
    float a = turn + float(k) * 2.1f;
    glm::vec3 at = heart + glm::vec3(std::cos(a) * r * 0.5f, (unitHash(hash) - 0.6f) * r * 0.5f, std::sin(a) * r * 0.5f);
    near.lobe(at, glm::vec3(r * 0.6f, r * 0.5f, r * 0.6f), greenOf(hash), bottom, top);
  }
  near.lobe(heart + glm::vec3(0, r * 0.6f, 0), glm::vec3(r * 0.55f, r * 0.45f, r * 0.55f), greenOf(hash), bottom, top);
  far.blob(heart + glm::vec3(0, r * 0.1f, 0), glm::vec3(r, r * 0.85f, r), kLeafGreens[0], bottom, top);
}

// Three tiers of cones, narrowing upward, on a short trunk.
void conifer(TreeShape& t, glm::vec3 foot, float h, uint32_t hash) {
  Shaper near(t.near), far(t.far);
  const float r = h * 0.24f, bottom = foot.y + h * 0.15f, top = foot.y + h;
  const float turn = unitHash(hash);
  near.frustum(foot, foot + glm::vec3(0, h * 0.3f, 0), 0.2f, 0.1f, 4, kBark * 0.8f, kBark, turn);
  for (int k = 0; k < 3; ++k) {
    float y0 = foot.y + h * (0.15f + 0.24f * float(k)), y1 = y0 + h * (0.45f - 0.05f * float(k));
    float radius = r * (1.0f - 0.25f * float(k));
    glm::vec3 c(foot.x, y0, foot.z);
    glm::vec3 low = Shaper::leafColour(kConiferGreen, y0, bottom, top, glm::vec3(0));
    glm::vec3 high = Shaper::leafColour(kConiferGreen, y1, bottom, top, glm::vec3(0, 1, 0));
    near.frustum(c, glm::vec3(foot.x, y1, foot.z), radius, 0, 6, low, high, turn + float(k) * 0.08f);
    near.underside(c, radius, 6, kConiferGreen * kUnderShade * 0.8f, turn + float(k) * 0.08f);
  }
  glm::vec3 c(foot.x, bottom, foot.z);
  far.frustum(c, glm::vec3(foot.x, top, foot.z), r, 0, 4, kConiferGreen * kUnderShade, kConiferGreen, turn);
  far.underside(c, r, 4, kConiferGreen * kUnderShade * 0.8f, turn);
}

// A tall leaning trunk in two pieces and a head of fronds.
void palm(TreeShape& t, glm::vec3 foot, float h, uint32_t hash) {
  Shaper near(t.near), far(t.far);
  h *= 1.2f;  // palms stand taller than the street trees they replace
  const float lean = 0.06f * h, turn = unitHash(hash) * 2 * kPi;
  const glm::vec3 way(std::cos(turn), 0, std::sin(turn));
  const glm::vec3 mid = foot + glm::vec3(0, h * 0.5f, 0) + way * (lean * 0.35f);
  const glm::vec3 head = foot + glm::vec3(0, h * 0.92f, 0) + way * lean;
  near.frustum(foot, mid, 0.26f, 0.19f, 5, kPalmBark * 0.85f, kPalmBark, 0);
  near.frustum(mid, head, 0.19f, 0.15f, 5, kPalmBark, kPalmBark * 0.9f, 0);
  const int fronds = 7;
  for (int k = 0; k < fronds; ++k) {
    float a = turn + float(k) * 2 * kPi / float(fronds) + unitHash(hash) * 0.3f;
    glm::vec3 green = kPalmGreen * (0.85f + 0.3f * unitHash(hash));
    near.frond(head, glm::vec3(std::cos(a), 0, std::sin(a)), h * 0.32f, green);
  }
  far.blob(head - glm::vec3(0, h * 0.05f, 0), glm::vec3(h * 0.28f, h * 0.08f, h * 0.28f), kPalmGreen,
           head.y - h * 0.15f, head.y);
}

// A bush: two or three squat lobes sitting on the ground; far, one blob.
void bush(TreeShape& t, glm::vec3 foot, float radius, uint32_t hash) {
  Shaper near(t.near), far(t.far);
  const float top = foot.y + radius * 1.5f;
  const int lobes = 1 + int(unitHash(hash) * 1.999f);
  const float turn = unitHash(hash) * 2 * kPi;
  for (int k = 0; k < lobes; ++k) {
    const float a = turn + float(k) * 2.4f, r = radius * (0.65f + 0.3f * unitHash(hash));
    const glm::vec3 at = foot + glm::vec3(std::cos(a) * radius * 0.35f, r * 0.75f, std::sin(a) * radius * 0.35f);
    near.lobe(at, glm::vec3(r, r * 0.8f, r), greenOf(hash), foot.y, top);
  }
  far.blob(foot + glm::vec3(0, radius * 0.7f, 0), glm::vec3(radius * 1.1f, radius * 0.75f, radius * 1.1f),
           kLeafGreens[2], foot.y, top);
}

}  // namespace

TreeKind treeKindAt(const CityData& city, glm::vec3 p, uint32_t variety) {
  int d = city.districtAt({p.x, p.z});
  DistrictKind kind = d >= 0 ? city.districts[size_t(d)].kind : DistrictKind::Suburb;
  if (kind == DistrictKind::Port || p.x < city.land.min.x + tuning::kPalmShoreM) return TreeKind::Palm;
  const uint32_t coniferPercent = kind == DistrictKind::Centre ? 15 : 40;
  return variety % 100 < coniferPercent ? TreeKind::Conifer : TreeKind::Broadleaf;
}

TreeShape treeShape(TreeKind kind, glm::vec3 foot, float heightM, uint32_t variety) {
  TreeShape t;
  uint32_t hash = variety * 2654435761u + 1u;
  switch (kind) {
    case TreeKind::Broadleaf: broadleaf(t, foot, heightM, hash); break;
    case TreeKind::Conifer: conifer(t, foot, heightM, hash); break;
    case TreeKind::Palm: palm(t, foot, heightM, hash); break;
  }
  return t;
}

TreeShape bushShape(glm::vec3 foot, float radiusM, uint32_t variety) {
  TreeShape t;
  bush(t, foot, radiusM, variety * 2654435761u + 7u);
  return t;
}

TriangleList hedgeShape(glm::vec3 from, glm::vec3 to, float heightM, float widthM) {
  // A clipped hedge: upright sides, a top that narrows a little, darker at the foot. The same
  // few triangles near and far.
  TriangleList out;
  Shaper s(out);
  glm::vec3 along = to - from;
  along.y = 0;
  if (glm::length(along) < 1e-3f) return out;
  along = glm::normalize(along);
  const glm::vec3 side(along.z, 0, -along.x), up(0, heightM, 0);
  const glm::vec3 foot = kLeafGreens[2] * kUnderShade, crown = glm::mix(kLeafGreens[1], kSunlitLeaves, 0.2f);
  const float hw = widthM / 2, topHw = hw * 0.8f;
  // Ends are squared off a little past the run, so that pieces of a run overlap at bends.
  const glm::vec3 a = from - along * 0.3f, b = to + along * 0.3f;
  const glm::vec3 corners[8] = {a - side * hw,         b - side * hw,         b + side * hw,         a + side * hw,
                                a - side * topHw + up, b - side * topHw + up, b + side * topHw + up, a + side * topHw + up};
  auto face = [&](int i0, int i1, int i2, int i3, glm::vec3 outward) {
    const glm::vec3 n = glm::normalize(outward);
    auto colour = [&](int i) { return i < 4 ? foot : crown; };
    const uint32_t v0 = s.vertex(corners[i0], n, colour(i0)), v1 = s.vertex(corners[i1], n, colour(i1));
    const uint32_t v2 = s.vertex(corners[i2], n, colour(i2)), v3 = s.vertex(corners[i3], n, colour(i3));
    s.triangle(v0, v1, v2, outward);
    s.triangle(v0, v2, v3, outward);
  };
  face(0, 1, 5, 4, -side + glm::vec3(0, 0.2f, 0));
  face(2, 3, 7, 6, side + glm::vec3(0, 0.2f, 0));
  face(4, 5, 6, 7, glm::vec3(0, 1, 0));
  face(3, 0, 4, 7, -along);
  face(1, 2, 6, 5, along);
  return out;
}

}  // namespace dd::city
