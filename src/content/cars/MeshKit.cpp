/*
 * Collects triangles per material slot and packs them into one Mesh. The shapes here all come down
 * to triangle(), which appends to the slot last chosen with slot() and takes the normal from the
 * corner order, so each shape lists its corners to make the faces point outward. smooth() may then
 * blend the normals of the current slot, so it belongs after that slot's shapes and before
 * finish(). finish() joins the slots in order and empties the kit, which can then build another
 * mesh.
 */
#include "content/cars/MeshKit.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/constants.hpp>

#include "engine/core/MathUtil.h"

namespace dd {

// Only remembers the choice, with negative indices taken as slot 0; current() makes the storage
// when something is added.
void MeshKit::slot(int index) { slot_ = index < 0 ? 0 : index; }

// Grows the list up to the chosen slot, leaving skipped slots empty. The reference is good only
// until the list grows again, so callers fetch it afresh.
MeshKit::SlotData& MeshKit::current() {
  if (slots_.size() <= static_cast<size_t>(slot_)) slots_.resize(static_cast<size_t>(slot_) + 1);
  return slots_[static_cast<size_t>(slot_)];
}

void MeshKit::triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                       const glm::vec4& color) {
  glm::vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  // The length is twice the triangle's area. Without an area there is no direction to normalize,
  // so such triangles are dropped, and shapes may pass quads with two corners at one place.
  if (len < 1e-9f) return;
  n /= len;
  SlotData& s = current();
  const auto base = static_cast<uint32_t>(s.vertices.size());
  // Each triangle gets three vertices of its own, which keeps the faces flat and lets smooth() set
  // each corner's normal separately. The texture coordinates follow the position, so a texture
  // runs on from one face to its neighbour.
  for (const glm::vec3& p : {a, b, c}) s.vertices.push_back({p, n, {p.x + p.z, p.y}, color});
  s.indices.insert(s.indices.end(), {base, base + 1, base + 2});
}

// The corners go round the rim in order, and the cut runs from a to c. If the four are not in one
// plane, the halves get different normals and the cut shows as an edge until smooth() blends it.
void MeshKit::quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                   const glm::vec3& d, const glm::vec4& color) {
  triangle(a, b, c, color);
  triangle(a, c, d, color);
}

void MeshKit::box(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color) {
  tiltedBox(center, size, 0, color);
}

void MeshKit::tiltedBox(const glm::vec3& center, const glm::vec3& size, float pitchDeg,
                        const glm::vec4& color) {
  const glm::quat q = eulerToQuat({pitchDeg, 0, 0});
  const glm::vec3 h = size * 0.5f;
  // Signs of -1 and 1 pick a corner, turned about the box's centre. On the +x face the first edge
  // runs along y and the diagonal along y and z, so their cross product points to +x, outward.
  auto p = [&](float sx, float sy, float sz) { return center + q * glm::vec3(sx * h.x, sy * h.y, sz * h.z); };
  quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), color);      // +x
  quad(p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), color);  // -x
  quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), color);      // +y
  quad(p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), color);  // -y
  quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), color);      // +z
  quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), color);  // -z
}

// Builds a square bar from a to b out of four long sides; the two ends stay open.
void MeshKit::beam(const glm::vec3& a, const glm::vec3& b, float thickness,
                   const glm::vec4& color) {
  const glm::vec3 along = b - a;
  const float length = glm::length(along);
  if (length < 1e-6f) return;
  const glm::vec3 y = along / length;
  // The helper must not be parallel to the beam, or the cross product below would vanish and
  // normalize would divide by zero.
  const glm::vec3 helper = std::abs(y.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
  const glm::vec3 z = glm::normalize(glm::cross(helper, y));
  // Keeps x, y and z right-handed, so the corner orders used for the box's sides face outward here
  // too.
  const glm::vec3 x = glm::cross(y, z);
  const float h = thickness * 0.5f;
  auto p = [&](float sx, float sy, float sz) {
    // Here sy runs from 0 at a to 1 at b, while sx and sz are -1 or 1 about the axis.
    return a + y * (sy * length) + x * (sx * h) + z * (sz * h);
  };
  quad(p(1, 0, -1), p(1, 1, -1), p(1, 1, 1), p(1, 0, 1), color);
  quad(p(-1, 0, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, 0, -1), color);
  quad(p(-1, 0, 1), p(1, 0, 1), p(1, 1, 1), p(-1, 1, 1), color);
  quad(p(1, 0, -1), p(-1, 0, -1), p(-1, 1, -1), p(1, 1, -1), color);
}

namespace {
// The outline of a station, counter-clockwise seen from the front (+z looking back).
std::vector<glm::vec3> outline(const LoftStation& s) {
  // The cap keeps the upper side corners above the bottom ones: on a height of 1, a chamfer of 0.6
  // becomes 0.45. The width is not capped, so halfWidthTop must not be less than the resulting
  // chamfer, or the two top corners change sides.
  const float c = std::min(s.chamfer, 0.45f * (s.yTop - s.yBottom));
  const float wb = s.halfWidthBottom;
  const float wt = s.halfWidthTop;
  return {{-wb, s.yBottom, s.z},    {wb, s.yBottom, s.z},     {wt, s.yTop - c, s.z},
          {wt - c, s.yTop, s.z},    {-(wt - c), s.yTop, s.z}, {-wt, s.yTop - c, s.z}};
}
}  // namespace

// Stations go from nose to tail. Each outline has six points, which gives loftRings() the equal
// counts it needs.
void MeshKit::loft(const std::vector<LoftStation>& stations, const glm::vec4& color) {
  std::vector<std::vector<glm::vec3>> rings;
  for (const LoftStation& s : stations) rings.push_back(outline(s));
  loftRings(rings, true, color);
}

void MeshKit::loftRings(const std::vector<std::vector<glm::vec3>>& rings, bool caps,
                        const glm::vec4& color) {
  // A single ring adds nothing, not even a cap.
  if (rings.size() < 2) return;
  // The first ring sets the count for all, and point i of one ring is joined to point i of the
  // next, so the rings must have equal counts and matching starts.
  const size_t n = rings[0].size();
  // Rings run from the nose (largest z) to the tail: side quads face outward.
  for (size_t r = 0; r + 1 < rings.size(); ++r)
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      quad(rings[r][i], rings[r + 1][i], rings[r + 1][j], rings[r][j], color);
    }
  if (!caps) return;
  // Caps: the front faces +z, the back -z.
  const auto& front = rings.front();
  const auto& back = rings.back();
  // Each cap is a fan from point 0, n - 2 triangles, which suits convex outlines. The back swaps
  // two corners to face the other way.
  for (size_t i = 1; i + 1 < n; ++i) {
    triangle(front[0], front[i], front[i + 1], color);
    triangle(back[0], back[i + 1], back[i], color);
  }
}

// The normal may have any length but zero. The disc is one-sided and faces along it.
void MeshKit::disc(const glm::vec3& center, const glm::vec3& normal, float radius, int segments,
                   const glm::vec4& color) {
  const glm::vec3 n = glm::normalize(normal);
  const glm::vec3 helper = std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(helper, n));
  // With v made this way, growing angles turn counter-clockwise about n, so the triangles face
  // along n.
  const glm::vec3 v = glm::cross(n, u);
  for (int i = 0; i < segments; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
    triangle(center, center + radius * (u * std::cos(a0) + v * std::sin(a0)),
             center + radius * (u * std::cos(a1) + v * std::sin(a1)), color);
  }
}

// The angle starts at +y and turns toward +z. Without caps the ends stay open, for example for
// ringX() to fill in part.
void MeshKit::cylinderX(const glm::vec3& center, float radius, float length, int segments,
                        const glm::vec4& color, bool caps) {
  const float h = length * 0.5f;
  for (int i = 0; i < segments; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
    const glm::vec3 p0 = center + glm::vec3(0, std::cos(a0) * radius, std::sin(a0) * radius);
    const glm::vec3 p1 = center + glm::vec3(0, std::cos(a1) * radius, std::sin(a1) * radius);
    const glm::vec3 dx{h, 0, 0};
    quad(p0 - dx, p1 - dx, p1 + dx, p0 + dx, color);
    if (!caps) continue;
    triangle(center + dx, p0 + dx, p1 + dx, color);
    triangle(center - dx, p1 - dx, p0 - dx, color);
  }
}

// A flat ring about the x axis itself, at y = z = 0, so it has no centre to pass. The two branches
// differ only in corner order, which turns the face to +x or -x.
void MeshKit::ringX(float x, float innerRadius, float outerRadius, int segments,
                    bool facePlusX, const glm::vec4& color) {
  for (int i = 0; i < segments; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
    auto at = [&](float a, float r) { return glm::vec3(x, std::cos(a) * r, std::sin(a) * r); };
    if (facePlusX)
      quad(at(a0, innerRadius), at(a0, outerRadius), at(a1, outerRadius), at(a1, innerRadius), color);
    else
      quad(at(a0, innerRadius), at(a1, innerRadius), at(a1, outerRadius), at(a0, outerRadius), color);
  }
}

void MeshKit::cylinderZ(const glm::vec3& center, float radius, float length, int segments,
                        const glm::vec4& color) {
  const float h = length * 0.5f;
  for (int i = 0; i < segments; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
    const glm::vec3 p0 = center + glm::vec3(std::cos(a0) * radius, std::sin(a0) * radius, 0);
    const glm::vec3 p1 = center + glm::vec3(std::cos(a1) * radius, std::sin(a1) * radius, 0);
    const glm::vec3 dz{0, 0, h};
    quad(p0 - dz, p1 - dz, p1 + dz, p0 + dz, color);
    triangle(center + dz, p0 + dz, p1 + dz, color);
    triangle(center - dz, p1 - dz, p0 - dz, color);
  }
}

void MeshKit::sphere(const glm::vec3& center, float radius, int segments, const glm::vec4& color) {
  // Half as many rings as segments gives equal steps both ways: 8 segments make 4 rings of 45
  // degrees. At the top pole the upper two corners of each quad coincide, and triangle() drops the
  // empty half.
  const int rings = segments / 2;
  auto at = [&](int ring, int seg) {
    const float v = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
    const float u = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
    return center + radius * glm::vec3(std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u));
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s)
      quad(at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s), color);
}

void MeshKit::torusZ(const glm::vec3& center, float radius, float tube, int segments,
                     const glm::vec4& color) {
  const int sides = 6;
  auto at = [&](int seg, int side) {
    const float u = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
    const float v = glm::two_pi<float>() * static_cast<float>(side) / static_cast<float>(sides);
    // The radius reaches to the middle of the tube: a radius of 0.18 with a tube of 0.015 spans
    // 0.165 to 0.195.
    const float r = radius + tube * std::cos(v);
    return center + glm::vec3(r * std::cos(u), r * std::sin(u), tube * std::sin(v));
  };
  for (int s = 0; s < segments; ++s)
    for (int k = 0; k < sides; ++k)
      quad(at(s, k), at(s + 1, k), at(s + 1, k + 1), at(s, k + 1), color);
}

void MeshKit::smooth(float creaseDeg) {
  SlotData& s = current();
  // Normals are compared by cosine, which falls as the angle grows. At a crease of 40 degrees the
  // limit is about 0.77: faces 30 degrees apart (0.87) blend, the sides of a box (0) keep their
  // edge.
  const float cosCrease = std::cos(glm::radians(creaseDeg));
  const size_t corners = s.indices.size();
  auto at = [&](size_t corner) { return s.vertices[s.indices[corner]].position; };
  // Each face's normal, and each corner's share of it by the angle the face has there: a
  // quad cut in two then counts as much as a whole triangle beside it.
  std::vector<glm::vec3> faceNormal(corners / 3);
  std::vector<float> cornerAngle(corners);
  for (size_t t = 0; t < faceNormal.size(); ++t) {
    faceNormal[t] = glm::normalize(glm::cross(at(t * 3 + 1) - at(t * 3), at(t * 3 + 2) - at(t * 3)));
    for (size_t k = 0; k < 3; ++k) {
      const glm::vec3 p = at(t * 3 + k);
      const glm::vec3 a = glm::normalize(at(t * 3 + (k + 1) % 3) - p);
      const glm::vec3 b = glm::normalize(at(t * 3 + (k + 2) % 3) - p);
      // Rounding can push the dot product just past 1, where acos gives NaN; the clamp prevents
      // it.
      cornerAngle[t * 3 + k] = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    }
  }
  // Corners at one place, to a tenth of a millimetre.
  auto key = [](const glm::vec3& p) {
    // Keeps 21 bits per axis, so three fit in 63 bits and negative values wrap round. Places 2^21
    // steps apart, about 209.7 units, would share a key, so a slot's geometry must span less than
    // that on each axis.
    const auto q = [](float v) { return static_cast<int64_t>(std::llround(v * 1e4f)) & 0x1fffff; };
    return (q(p.x) << 42) | (q(p.y) << 21) | q(p.z);
  };
  std::unordered_map<int64_t, std::vector<size_t>> together;
  for (size_t i = 0; i < corners; ++i) together[key(at(i))].push_back(i);
  std::vector<glm::vec3> normals(corners);
  for (const auto& [place, group] : together)
    for (size_t i : group) {
      // The crease is judged from each corner's own face, so corners at one place can end with
      // different normals, which is what keeps a hard edge hard.
      const glm::vec3& own = faceNormal[i / 3];
      glm::vec3 sum(0);
      for (size_t j : group)
        if (glm::dot(own, faceNormal[j / 3]) >= cosCrease) sum += faceNormal[j / 3] * cornerAngle[j];
      // Falls back to the face's own normal if the sum vanishes, as when a very wide crease lets
      // opposite faces cancel out.
      normals[i] = glm::length(sum) > 1e-9f ? glm::normalize(sum) : own;
    }
  for (size_t i = 0; i < corners; ++i) s.vertices[s.indices[i]].normal = normals[i];
}

std::shared_ptr<Mesh> MeshKit::finish(const char* name, int slotCount) {
  // Unused slots up to slotCount still get an empty sub-mesh, so sub-mesh i stays slot i. Slots
  // beyond the count are kept as well.
  if (slots_.size() < static_cast<size_t>(slotCount)) slots_.resize(static_cast<size_t>(slotCount));
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  // Sized once: grown slot by slot, the lists would keep up to twice their size for life.
  size_t vertexCount = 0, indexCount = 0;
  for (const SlotData& s : slots_) {
    vertexCount += s.vertices.size();
    indexCount += s.indices.size();
  }
  mesh->vertices.reserve(vertexCount);
  mesh->indices.reserve(indexCount);
  for (SlotData& s : slots_) {
    const auto base = static_cast<uint32_t>(mesh->vertices.size());
    Mesh::SubMesh sub;
    sub.firstIndex = static_cast<uint32_t>(mesh->indices.size());
    sub.indexCount = static_cast<uint32_t>(s.indices.size());
    mesh->vertices.insert(mesh->vertices.end(), s.vertices.begin(), s.vertices.end());
    // Indices count from the slot's own first vertex, so they move up by what is already in the
    // mesh: after a slot of 36 vertices, index 0 becomes 36.
    for (uint32_t i : s.indices) mesh->indices.push_back(base + i);
    mesh->subMeshes.push_back(sub);
  }
  // For a single slot the list is left empty, and the geometry stays as one run of indices.
  if (slotCount <= 1) mesh->subMeshes.clear();
  mesh->recalculateBounds();
  // Clears the geometry and the chosen slot together, so the next mesh starts in slot 0.
  slots_.clear();
  slot_ = 0;
  return mesh;
}

}  // namespace dd
