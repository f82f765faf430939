#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace dd {

struct Vertex {
  glm::vec3 position{0};
  glm::vec3 normal{0, 1, 0};
  glm::vec2 uv{0};
  glm::vec4 color{1};  // multiplied with the material colour
};

// Triangles with one index range per material slot (a wheel has six).
class Mesh {
 public:
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };
  std::vector<SubMesh> subMeshes;  // empty: one slot covering all indices

  glm::vec3 boundsMin{0};
  glm::vec3 boundsMax{0};
  void recalculateBounds();
  size_t slotCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
  // Bumped when the data changes so that GPU copies are refreshed.
  uint64_t revision = 0;

  // Set on meshes that nothing but the renderer reads and that never change (the city's
  // chunks): once the GPU holds them the vertices and indices are let go here, leaving
  // the name, bounds, slots and index count.
  bool gpuOnly = false;
  size_t indexCount() const { return indices.empty() ? releasedIndexCount_ : indices.size(); }
  bool released() const { return releasedIndexCount_ > 0 && indices.empty(); }
  void releaseCpuCopy();

 private:
  size_t releasedIndexCount_ = 0;
};

}  // namespace dd
