/*
 * Computes a mesh's bounds and drops its CPU geometry while keeping the index count.
 */
#include "engine/render/Mesh.h"

namespace dd {

void Mesh::recalculateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = glm::vec3(0);
    return;
  }
  boundsMin = boundsMax = vertices.front().position;
  for (const Vertex& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

void Mesh::releaseCpuCopy() {
  // A second call must not overwrite the saved count with zero.
  if (indices.empty()) return;
  releasedIndexCount_ = indices.size();
  // Swapping with an empty temporary frees the memory, which clear() would keep.
  std::vector<Vertex>().swap(vertices);
  std::vector<uint32_t>().swap(indices);
}

}  // namespace dd
