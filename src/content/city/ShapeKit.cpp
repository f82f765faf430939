/*
 * Builds simple shapes out of coloured triangles and files them by ground chunk. Drawn shapes end
 * in `quad`, `triangle` or `triangles`, which append to the piece for the chunk, surface and
 * detail in force, so `use` has to come before the shapes it is meant for. Collision takes a
 * separate path into per-chunk ground and obstacle meshes and ignores `use`. Drawing a shape adds
 * no collision, and a solid one adds nothing visible, so a caller wanting both makes both calls.
 */
#include "content/city/ShapeKit.h"

#include <cmath>

#include "engine/core/MathUtil.h"

namespace dd::city {

namespace {

// Walls of a box from its corners (bottom 0-3, top 4-7): each seen from outside.
constexpr int kWalls[4][4] = {{0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};

}  // namespace

// Floor, not a plain cast, keeps cells equal in size across zero: x = -0.5 * kChunkM gives cell
// -1, where a cast would give 0. The result's y holds the z cell.
glm::ivec2 ShapeKit::cellOf(glm::vec3 p) {
  return {int(std::floor(p.x / kChunkM)), int(std::floor(p.z / kChunkM))};
}

void ShapeKit::quad(const std::array<glm::vec3, 4>& p, glm::vec4 colour) {
  glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
  // Written as a negated >= so that a NaN length is dropped too, before normalize divides by it.
  if (!(glm::length(n) >= 1e-8f)) return;
  n = glm::normalize(n);
  std::array<glm::vec2, 4> uv;
  if (std::fabs(n.y) > 0.7f) {
    for (size_t k = 0; k < 4; ++k) uv[k] = glm::vec2(p[k].x, p[k].z) * flatUvScale_;
  } else {
    // Upright quads must start at a bottom corner and go up first: p0 to p1 gives the height, p0
    // to p3 the width. At 0.25 per metre, a wall 8 m wide and 4 m high spans uv (2, 1).
    const float width = glm::distance(glm::vec2(p[0].x, p[0].z), glm::vec2(p[3].x, p[3].z));
    const float h = p[1].y - p[0].y;
    uv = {glm::vec2(0), glm::vec2(0, h), glm::vec2(width, h), glm::vec2(width, 0)};
    for (auto& u : uv) u *= 0.25f;
  }
  // The middle of the diagonal picks the chunk for the whole quad, even where it reaches over a
  // border.
  TriangleList& t = target((p[0] + p[2]) * 0.5f);
  const auto base = uint32_t(t.vertices.size());
  for (size_t k = 0; k < 4; ++k) t.vertices.push_back({p[k], n, uv[k], colour});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) t.indices.push_back(base + i);
}

void ShapeKit::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, glm::vec4 colour) {
  glm::vec3 n = glm::cross(b - a, c - a);
  if (!(glm::length(n) >= 1e-8f)) return;
  // Swapping two corners reverses the winding, so the normal is negated with it to keep both in
  // agreement.
  if (glm::dot(n, outward) < 0) std::swap(b, c), n = -n;
  n = glm::normalize(n);
  TriangleList& t = target((a + b + c) / 3.0f);
  const auto base = uint32_t(t.vertices.size());
  for (glm::vec3 p : {a, b, c}) t.vertices.push_back({p, n, glm::vec2(p.x, p.z) * flatUvScale_, colour});
  for (uint32_t i : {0u, 1u, 2u}) t.indices.push_back(base + i);
}

// `foot` is the centre of the base, so half of x and z goes to each side while the full height
// goes up.
std::array<glm::vec3, 8> ShapeKit::corners(glm::vec3 foot, float yawDeg, glm::vec3 size) {
  const glm::vec3 f = dirOfYaw(yawDeg), r(f.z, 0, -f.x);
  const glm::vec3 hx = r * (size.x / 2), hz = f * (size.z / 2), up(0, size.y, 0);
  // Bottom and top in the order of an axis-aligned box at yaw 0: (-x,-z), (+x,-z), (+x,+z), (-x,+z).
  const std::array<glm::vec3, 4> base{foot - hx - hz, foot + hx - hz, foot + hx + hz, foot - hx + hz};
  return {base[0], base[1], base[2], base[3], base[0] + up, base[1] + up, base[2] + up, base[3] + up};
}

void ShapeKit::box(glm::vec3 foot, float yawDeg, glm::vec3 size, glm::vec4 colour) {
  const auto c = corners(foot, yawDeg, size);
  for (const auto& w : kWalls) quad({c[size_t(w[0])], c[size_t(w[1])], c[size_t(w[2])], c[size_t(w[3])]}, colour);
  quad({c[4], c[7], c[6], c[5]}, colour);
}

void ShapeKit::gable(glm::vec3 foot, float yawDeg, glm::vec3 size, float riseM, glm::vec4 roof,
                     glm::vec4 wall) {
  const glm::vec3 f = dirOfYaw(yawDeg), r(f.z, 0, -f.x), up(0, riseM, 0);
  // The overhang is added on each side, so a 10 m wide box gets a 10.6 m roof; the gable ends move
  // out with it.
  const glm::vec3 hx = r * (size.x / 2 + 0.3f), hz = f * (size.z / 2 + 0.3f);  // eaves overhang
  const glm::vec3 ridge0 = foot - hz + up, ridge1 = foot + hz + up;
  // The two slopes, each seen from above on its own side.
  quad({foot - hx - hz, foot - hx + hz, ridge1, ridge0}, roof);
  quad({foot + hx + hz, foot + hx - hz, ridge0, ridge1}, roof * glm::vec4(0.85f, 0.85f, 0.85f, 1));
  triangle(foot - hx - hz, foot + hx - hz, ridge0, -f, wall);
  triangle(foot - hx + hz, foot + hx + hz, ridge1, f, wall);
}

void ShapeKit::disc(glm::vec3 centre, float radiusM, int sides, glm::vec4 colour) {
  for (int k = 0; k < sides; ++k) {
    const float a0 = float(k) / float(sides) * 2 * kPi, a1 = float(k + 1) / float(sides) * 2 * kPi;
    // Each slice is filed by its own centroid, so a large disc can be spread over several chunks.
    triangle(centre, centre + radiusM * glm::vec3(std::cos(a0), 0, std::sin(a0)),
             centre + radiusM * glm::vec3(std::cos(a1), 0, std::sin(a1)), {0, 1, 0}, colour);
  }
}

void ShapeKit::triangles(const TriangleList& t, glm::vec3 anchor) {
  if (t.vertices.empty()) return;
  TriangleList& out = target(anchor);
  const auto base = uint32_t(out.vertices.size());
  out.vertices.insert(out.vertices.end(), t.vertices.begin(), t.vertices.end());
  // Indices count from the list's own start and are shifted past what the piece already holds:
  // with 8 vertices there, index 2 becomes 10.
  for (uint32_t i : t.indices) out.indices.push_back(base + i);
}

void ShapeKit::collide(bool ground, const std::array<glm::vec3, 4>& p) {
  // Same rule as in `quad`, so a quad's collision lands in the cell it is drawn in.
  const glm::ivec2 cell = cellOf((p[0] + p[2]) * 0.5f);
  CollisionMesh& cm = ground ? collision_[{cell.x, cell.y}].ground : collision_[{cell.x, cell.y}].obstacles;
  const auto base = uint32_t(cm.vertices.size());
  for (auto& v : p) cm.vertices.push_back(v);
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) cm.indices.push_back(base + i);
}

void ShapeKit::solidBox(glm::vec3 foot, float yawDeg, glm::vec3 size) {
  const auto c = corners(foot, yawDeg, size);
  for (const auto& w : kWalls) wallQuad({c[size_t(w[0])], c[size_t(w[1])], c[size_t(w[2])], c[size_t(w[3])]});
  wallQuad({c[4], c[7], c[6], c[5]});
}

void ShapeKit::solidPost(glm::vec3 foot, glm::vec3 size) {
  const auto c = corners(foot, 0, size);
  for (const auto& w : kWalls) wallQuad({c[size_t(w[0])], c[size_t(w[1])], c[size_t(w[2])], c[size_t(w[3])]});
}

void ShapeKit::groundTriangles(glm::vec3 anchor, const std::vector<glm::vec3>& vertices,
                               const std::vector<uint32_t>& indices) {
  // The whole list goes to the anchor's cell, however far its vertices reach.
  const glm::ivec2 cell = cellOf(anchor);
  CollisionMesh& cm = collision_[{cell.x, cell.y}].ground;
  const auto base = uint32_t(cm.vertices.size());
  cm.vertices.insert(cm.vertices.end(), vertices.begin(), vertices.end());
  for (uint32_t i : indices) cm.indices.push_back(base + i);
}

}  // namespace dd::city
