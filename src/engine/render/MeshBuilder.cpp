/*
 * Builds meshes from simple shapes under a current slot, colour and transform, which affect only
 * what is added after they are set. The shapes reduce to quad and triangle, which send their
 * corners through addVertex and append indices to the current slot; mesh appends a whole existing
 * mesh over several slots. build joins the slots' index lists into one buffer and leaves the
 * builder as it was. Outlines for extrusion are cut into triangles by ear clipping.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace dd {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Shoelace sum, positive for a counter-clockwise outline: the square (0,0), (2,0), (2,2), (0,2)
// sums to 8 and returns 4. extrusion and triangulatePolygon use only the sign.
float signedArea(const std::vector<glm::vec2>& poly) {
  float a = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    const glm::vec2& p = poly[i];
    const glm::vec2& q = poly[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5f;
}

float cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Needs a, b, c counter-clockwise. Points on an edge count as inside.
bool insideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return cross2(b - a, p - a) >= 0 && cross2(c - b, p - b) >= 0 && cross2(a - c, p - c) >= 0;
}
}  // namespace

// Slots skipped over are created empty, and returning to an earlier slot appends to what it holds.
MeshBuilder& MeshBuilder::slot(size_t materialSlot) {
  slot_ = materialSlot;
  if (slots_.size() <= slot_) slots_.resize(slot_ + 1);
  return *this;
}

MeshBuilder& MeshBuilder::color(const glm::vec4& c) {
  color_ = c;
  return *this;
}

MeshBuilder& MeshBuilder::transform(const glm::mat4& localToMesh) {
  transform_ = localToMesh;
  // The inverse transpose keeps normals perpendicular under uneven scale. With x doubled,
  // direction (1,1,0) becomes (2,1,0) and its normal (1,-1,0) becomes (0.5,-1,0), whose dot
  // product is still 0. The matrix must be invertible, so no axis may be scaled to zero.
  normalTransform_ = glm::transpose(glm::inverse(glm::mat3(localToMesh)));
  return *this;
}

uint32_t MeshBuilder::addVertex(Vertex v) {
  v.position = glm::vec3(transform_ * glm::vec4(v.position, 1));
  v.normal = glm::normalize(normalTransform_ * v.normal);
  v.color *= color_;
  vertices_.push_back(v);
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::triangle(Vertex a, Vertex b, Vertex c) {
  // Faces the way the vertex normals point: swap the winding when it disagrees.
  glm::vec3 faceNormal = glm::cross(b.position - a.position, c.position - a.position);
  if (glm::dot(faceNormal, a.normal + b.normal + c.normal) < 0) std::swap(b, c);
  auto& idx = slots_[slot_];
  idx.push_back(addVertex(a));
  idx.push_back(addVertex(b));
  idx.push_back(addVertex(c));
}

// The corners must go round the rim in order, either way; the first three decide whether the
// winding is reversed. Both cases split along the diagonal from corner 0 to corner 2 and share
// four vertices.
void MeshBuilder::quad(const glm::vec3 (&p)[4], const glm::vec3& normal,
                       const glm::vec2 (&uv)[4]) {
  glm::vec3 faceNormal = glm::cross(p[1] - p[0], p[2] - p[0]);
  const bool flip = glm::dot(faceNormal, normal) < 0;
  uint32_t i[4];
  for (int k = 0; k < 4; ++k) i[k] = addVertex({p[k], normal, uv[k], glm::vec4(1)});
  auto& idx = slots_[slot_];
  if (flip)
    idx.insert(idx.end(), {i[0], i[2], i[1], i[0], i[3], i[2]});
  else
    idx.insert(idx.end(), {i[0], i[1], i[2], i[0], i[2], i[3]});
}

void MeshBuilder::box(const glm::vec3& size, float bevel, float uvPerMetre) {
  const glm::vec3 h = size * 0.5f;
  // The bevel stays below the smallest half extent so that the flat faces keep some area: size (2,
  // 1, 4) with bevel 0.6 gets 0.495, leaving in.y = 0.005.
  const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.99f);
  const glm::vec3 in = h - glm::vec3(b);
  // Texture coordinates by the dominant axis of the normal: sides run u across, v up.
  auto uvOf = [&](const glm::vec3& p, const glm::vec3& n) {
    glm::vec3 a = glm::abs(n);
    // On a tie y wins, so the bevel's corner triangles, whose normals are diagonal, are mapped
    // like the top, with u along x and v along z.
    int across = a.y >= a.x && a.y >= a.z ? 0 : (a.x >= a.z ? 2 : 0);
    int along = a.y >= a.x && a.y >= a.z ? 2 : 1;
    glm::vec2 metres{p[across] + h[across], p[along] + h[along]};
    // A positive uvPerMetre fixes the texture's density; otherwise it stretches once over the box.
    // At the far edge of a 4 m side, 0.5 per metre gives 4 * 0.5 = 2 and zero gives 4 / 4 = 1.
    if (uvPerMetre > 0) return metres * uvPerMetre;
    return metres / glm::vec2(size[across], size[along]);
  };
  auto face = [&](const glm::vec3 (&p)[4], const glm::vec3& n) {
    glm::vec2 uv[4];
    for (int k = 0; k < 4; ++k) uv[k] = uvOf(p[k], n);
    quad(p, n, uv);
  };
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float s : {-1.0f, 1.0f}) {
      glm::vec3 n(0);
      n[axis] = s;
      glm::vec3 p[4];
      const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int k = 0; k < 4; ++k) {
        p[k][axis] = s * h[axis];
        p[k][u] = corners[k][0] * in[u];
        p[k][v] = corners[k][1] * in[v];
      }
      face(p, n);
      if (b <= 0) continue;
      // The chamfer along each edge of this face toward the next axis (each edge once).
      for (float t : {-1.0f, 1.0f}) {
        // Corners 0 and 3 lie on this face's rim, 1 and 2 on the rim of the neighbour along u.
        // With h = 1 and b = 0.1 on both axes, the strip runs from (1, 0.9) to (0.9, 1). Three
        // axes times two signs of s and two of t make the 12 edges.
        glm::vec3 q[4];
        for (int k = 0; k < 4; ++k) {
          const float along = k < 2 ? -in[v] : in[v];
          const bool onThisFace = k == 0 || k == 3;
          q[k][axis] = s * (onThisFace ? h[axis] : in[axis]);
          q[k][u] = t * (onThisFace ? in[u] : h[u]);
          q[k][v] = along;
        }
        glm::vec3 en(0);
        en[axis] = s;
        en[u] = t;
        face(q, glm::normalize(en));
      }
    }
  }
  if (b <= 0) return;
  // One triangle closes the gap where three chamfers meet. Its winding would differ with the
  // signs, but triangle() sets it from the normal.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        glm::vec3 s(sx, sy, sz);
        glm::vec3 n = glm::normalize(s);
        Vertex a{s * glm::vec3(h.x, in.y, in.z), n, {}, glm::vec4(1)};
        Vertex bb{s * glm::vec3(in.x, h.y, in.z), n, {}, glm::vec4(1)};
        Vertex c{s * glm::vec3(in.x, in.y, h.z), n, {}, glm::vec4(1)};
        a.uv = uvOf(a.position, n);
        bb.uv = uvOf(bb.position, n);
        c.uv = uvOf(c.position, n);
        triangle(a, bb, c);
      }
}

void MeshBuilder::cylinder(float radius, float height, int segments, bool caps) {
  segments = std::max(segments, 3);
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  for (int i = 0; i < segments; ++i) {
    const float a0 = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = kTwoPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const glm::vec3 n0{std::sin(a0), 0, std::cos(a0)}, n1{std::sin(a1), 0, std::cos(a1)};
    // The last strip ends at u = 1 instead of sharing the first strip's u = 0 vertices; with 8
    // segments it runs from 0.875 to 1, where sharing would squeeze the texture backwards across
    // it.
    const float u0 = static_cast<float>(i) / static_cast<float>(segments);
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
    Vertex v00{n0 * radius + glm::vec3(0, y0, 0), n0, {u0, 0}, glm::vec4(1)};
    Vertex v10{n1 * radius + glm::vec3(0, y0, 0), n1, {u1, 0}, glm::vec4(1)};
    Vertex v11{n1 * radius + glm::vec3(0, y1, 0), n1, {u1, 1}, glm::vec4(1)};
    Vertex v01{n0 * radius + glm::vec3(0, y1, 0), n0, {u0, 1}, glm::vec4(1)};
    triangle(v00, v10, v11);
    triangle(v00, v11, v01);
  }
  if (!caps) return;
  // The caps borrow the builder's transform. It is changed and restored through transform() so
  // that the normal matrix follows, and the cap's matrix stands to the right of saved so that it
  // acts in the cylinder's own space.
  const glm::mat4 saved = transform_;
  transform(saved * glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, 1, 0, 0),
                              glm::vec4(0, 0, 1, 0), glm::vec4(0, y1, 0, 1)));
  disc(radius, segments);
  // The bottom cap: the disc turned upside down.
  transform(saved * glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, -1, 0, 0),
                              glm::vec4(0, 0, -1, 0), glm::vec4(0, y0, 0, 1)));
  // Negating both y and z is a half turn about x, not a mirroring, so the disc keeps its winding
  // and faces down.
  disc(radius, segments);
  transform(saved);
}

void MeshBuilder::disc(float radius, int segments) {
  segments = std::max(segments, 3);
  const glm::vec3 up{0, 1, 0};
  Vertex centre{{0, 0, 0}, up, {0.5f, 0.5f}, glm::vec4(1)};
  for (int i = 0; i < segments; ++i) {
    const float a0 = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = kTwoPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    glm::vec2 d0{std::sin(a0), std::cos(a0)}, d1{std::sin(a1), std::cos(a1)};
    Vertex p0{{d0.x * radius, 0, d0.y * radius}, up, d0 * 0.5f + 0.5f, glm::vec4(1)};
    Vertex p1{{d1.x * radius, 0, d1.y * radius}, up, d1 * 0.5f + 0.5f, glm::vec4(1)};
    triangle(centre, p0, p1);
  }
}

void MeshBuilder::extrusion(const std::vector<glm::vec2>& outline, float height,
                            float uvPerMetre, bool bottom) {
  const size_t n = outline.size();
  if (n < 3) return;
  // (e.y, 0, -e.x) points outwards on a counter-clockwise outline: the edge (0,0) to (2,0) of a
  // square above it gives -z. A clockwise outline needs the opposite sign.
  const float orientation = signedArea(outline) >= 0 ? 1.0f : -1.0f;
  float u = 0;
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
    const glm::vec2 e = b - a;
    const float len = glm::length(e);
    // A repeated point has no direction to normalize; it adds no wall and leaves u unchanged.
    if (len < 1e-6f) continue;
    glm::vec3 normal = glm::normalize(glm::vec3(e.y, 0, -e.x)) * orientation;
    const float u1 = u + len * uvPerMetre, v1 = height * uvPerMetre;
    glm::vec3 p[4] = {{a.x, 0, a.y}, {b.x, 0, b.y}, {b.x, height, b.y}, {a.x, height, a.y}};
    glm::vec2 uv[4] = {{u, 0}, {u1, 0}, {u1, v1}, {u, v1}};
    quad(p, normal, uv);
    // u carries on from wall to wall, so the texture wraps round without restarting: on a 4 m
    // square at 0.5 per metre the fourth wall runs from 6 to 8.
    u = u1;
  }
  const std::vector<uint32_t> tris = triangulatePolygon(outline);
  for (float y : bottom ? std::vector<float>{height, 0.0f} : std::vector<float>{height}) {
    // The sign of y picks the cap's direction, so height must be above zero for the top to face
    // up. triangle() then turns the winding to match.
    const glm::vec3 normal{0, y > 0 ? 1.0f : -1.0f, 0};
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      Vertex v[3];
      for (int k = 0; k < 3; ++k) {
        const glm::vec2 q = outline[tris[t + k]];
        v[k] = {{q.x, y, q.y}, normal, q * uvPerMetre, glm::vec4(1)};
      }
      triangle(v[0], v[1], v[2]);
    }
  }
}

void MeshBuilder::plane(const glm::vec2& size, const glm::vec2& uvTiling, int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  const glm::vec2 half = size * 0.5f;
  const float step = 1.0f / static_cast<float>(subdivisions);
  for (int iz = 0; iz < subdivisions; ++iz)
    for (int ix = 0; ix < subdivisions; ++ix) {
      // Each cell has its own four vertices. With size 8 and 4 subdivisions, the cell ix = 1 spans
      // x from -2 to 0.
      glm::vec2 t0{static_cast<float>(ix) * step, static_cast<float>(iz) * step};
      glm::vec2 t1 = t0 + glm::vec2(step);
      auto at = [&](glm::vec2 t) { return glm::vec3(-half.x + t.x * size.x, 0, -half.y + t.y * size.y); };
      glm::vec3 p[4] = {at(t0), at({t1.x, t0.y}), at(t1), at({t0.x, t1.y})};
      glm::vec2 uv[4] = {t0 * uvTiling, glm::vec2(t1.x, t0.y) * uvTiling, t1 * uvTiling,
                         glm::vec2(t0.x, t1.y) * uvTiling};
      quad(p, {0, 1, 0}, uv);
    }
}

// Source slot s lands in the current slot plus s: a mesh of three slots added at slot 2 fills 2, 3
// and 4. The current slot itself does not move.
void MeshBuilder::mesh(const Mesh& source) {
  const size_t base = slot_;
  const size_t slots = source.slotCount();
  if (slots_.size() < base + slots) slots_.resize(base + slots);
  // Taken before the vertices are appended, since it is the offset added to each source index.
  const auto first = static_cast<uint32_t>(vertices_.size());
  for (const Vertex& v : source.vertices) addVertex(v);
  // A mirroring transform turns faces inside out: appended triangles swap their winding.
  const bool mirrored = glm::determinant(glm::mat3(transform_)) < 0;
  for (size_t s = 0; s < slots; ++s) {
    uint32_t from = 0, count = static_cast<uint32_t>(source.indices.size());
    if (!source.subMeshes.empty()) {
      from = source.subMeshes[s].firstIndex;
      count = source.subMeshes[s].indexCount;
    }
    // Clamps a submesh range to the indices present; a mesh whose CPU copy was released therefore
    // adds no triangles.
    const uint32_t end = std::min<uint32_t>(from + count, static_cast<uint32_t>(source.indices.size()));
    auto& idx = slots_[base + s];
    for (uint32_t k = from; k + 2 < end; k += 3) {
      const uint32_t a = first + source.indices[k], b = first + source.indices[k + 1],
                     c = first + source.indices[k + 2];
      if (mirrored)
        idx.insert(idx.end(), {a, c, b});
      else
        idx.insert(idx.end(), {a, b, c});
    }
  }
}

std::shared_ptr<Mesh> MeshBuilder::build(std::string name) const {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(name);
  m->vertices = vertices_;
  // Trailing empty slots are dropped, but empty ones in between stay so that later slots keep
  // their numbers. Slot sizes 6, 0, 12, 0 give the ranges (0, 6), (6, 0) and (6, 12).
  size_t used = slots_.size();
  while (used > 1 && slots_[used - 1].empty()) --used;
  for (size_t s = 0; s < used; ++s) {
    Mesh::SubMesh sub{static_cast<uint32_t>(m->indices.size()),
                      static_cast<uint32_t>(slots_[s].size())};
    m->indices.insert(m->indices.end(), slots_[s].begin(), slots_[s].end());
    // A single slot needs no entry, as Mesh takes an empty list to mean one slot over all indices.
    if (used > 1) m->subMeshes.push_back(sub);
  }
  m->recalculateBounds();
  m->revision = 1;
  return m;
}

// Returns indices into outline, three per triangle; a simple outline of 6 corners gives 4
// triangles, three clipped and one left over. Fewer than three points give an empty result.
std::vector<uint32_t> triangulatePolygon(const std::vector<glm::vec2>& outline) {
  // Ear clipping on a counter-clockwise copy of the index ring.
  std::vector<uint32_t> ring(outline.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<uint32_t>(i);
  if (signedArea(outline) < 0) std::reverse(ring.begin(), ring.end());
  std::vector<uint32_t> out;
  size_t guard = ring.size() * ring.size() + 8;
  while (ring.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0; i < ring.size(); ++i) {
      const size_t ip = (i + ring.size() - 1) % ring.size(), in = (i + 1) % ring.size();
      glm::vec2 a = outline[ring[ip]], b = outline[ring[i]], c = outline[ring[in]];
      if (cross2(b - a, c - b) <= 0) continue;  // reflex corner
      // An ear may hold no other ring corner, or the cut would cross the outline. A corner that
      // merely touches its edge blocks it too.
      bool blocked = false;
      for (uint32_t k : ring)
        if (k != ring[ip] && k != ring[i] && k != ring[in] && insideTriangle(outline[k], a, b, c)) {
          blocked = true;
          break;
        }
      if (blocked) continue;
      // Previous, current, next keeps the ring's counter-clockwise order, and removing the tip
      // leaves a smaller ring in the same order for the next pass.
      out.insert(out.end(), {ring[ip], ring[i], ring[in]});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate outline: keep what was found
  }
  if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}

}  // namespace dd
