#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace dd {

// Builds meshes in code for content: bevelled boxes, cylinders and discs, extrusions of a 2D
// outline, tiled planes and whole meshes appended under a transform. Everything added goes
// into the current material slot with the current vertex colour and transform. Triangles
// face where their normals point (front faces wind clockwise as seen by the viewer).
class MeshBuilder {
 public:
  MeshBuilder& slot(size_t materialSlot);
  MeshBuilder& color(const glm::vec4& c);
  MeshBuilder& transform(const glm::mat4& localToMesh);
  MeshBuilder& resetTransform() { return transform(glm::mat4(1)); }

  // A box centred at the origin. bevel: the chamfer width of its edges in metres.
  // uvPerMetre > 0 maps textures in metres from each face's lower corner (sides: u across,
  // v up) so that facades tile; 0 stretches 0..1 over each face.
  void box(const glm::vec3& size, float bevel = 0, float uvPerMetre = 0);
  // Upright along +y, centred at the origin; u runs around the side.
  void cylinder(float radius, float height, int segments, bool caps = true);
  // A flat disc at the origin facing +y.
  void disc(float radius, int segments);
  // Walls and a top of an outline in the xz plane (either winding) from y = 0 to height.
  void extrusion(const std::vector<glm::vec2>& outlineXZ, float height, float uvPerMetre = 1,
                 bool bottom = false);
  // A flat rectangle at the origin facing +y; the texture repeats uvTiling times over it.
  void plane(const glm::vec2& sizeXZ, const glm::vec2& uvTiling = {1, 1}, int subdivisions = 1);
  // Appends a whole mesh; its slot i lands in slot (current + i).
  void mesh(const Mesh& source);

  // Low-level pieces. quad: corners in order around the face; the normal decides which way
  // it faces, whatever the order.
  void triangle(Vertex a, Vertex b, Vertex c);
  void quad(const glm::vec3 (&p)[4], const glm::vec3& normal, const glm::vec2 (&uv)[4]);

  size_t vertexCount() const { return vertices_.size(); }
  std::shared_ptr<Mesh> build(std::string name = {}) const;

 private:
  uint32_t addVertex(Vertex v);

  std::vector<Vertex> vertices_;
  std::vector<std::vector<uint32_t>> slots_{1};
  size_t slot_ = 0;
  glm::vec4 color_{1};
  glm::mat4 transform_{1};
  glm::mat3 normalTransform_{1};
};

// Splits a simple polygon (either winding) into triangles: index triples into the outline.
std::vector<uint32_t> triangulatePolygon(const std::vector<glm::vec2>& outline);

}  // namespace dd
