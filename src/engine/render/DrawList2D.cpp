/*
 * Collects 2D triangles into shared vertex and index arrays, and joins neighbouring runs with the
 * same draw state into one command, so draw order is kept while commands stay few.
 */
#include "engine/render/DrawList2D.h"

namespace dd {

namespace {
bool sameState(const DrawCommand2D& a, const DrawCommand2D& b) {
  return a.texture == b.texture && a.target == b.target && a.alphaTexture == b.alphaTexture &&
         a.clipRect == b.clipRect;
}
}  // namespace

void DrawList2D::addTriangles(const std::vector<Vertex2D>& verts,
                              const std::vector<uint32_t>& idx, const DrawCommand2D& state) {
  // Returning before anything is appended keeps zero-length commands out of the list.
  if (verts.empty() || idx.empty()) return;
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), verts.begin(), verts.end());
  const auto first = static_cast<uint32_t>(indices.size());
  // Incoming indices count from the caller's own first vertex: with 8 vertices stored, index 2
  // becomes 10.
  for (uint32_t i : idx) indices.push_back(base + i);
  const auto count = static_cast<uint32_t>(idx.size());
  // Indices are appended in order, so a command that draws like the last one just grows it.
  if (!commands.empty() && sameState(commands.back(), state) &&
      commands.back().firstIndex + commands.back().indexCount == first) {
    // A second matching quad turns a command of 6 indices into one of 12.
    commands.back().indexCount += count;
    return;
  }
  DrawCommand2D cmd = state;
  cmd.firstIndex = first;
  cmd.indexCount = count;
  commands.push_back(std::move(cmd));
}

void DrawList2D::addQuad(const Vertex2D (&corners)[4], const DrawCommand2D& state) {
  static const std::vector<uint32_t> kQuad{0, 1, 2, 0, 2, 3};
  addTriangles(std::vector<Vertex2D>(corners, corners + 4), kQuad, state);
}

}  // namespace dd
