#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace dd {

// One cross-section of a loft: a chamfered box outline at distance z along the body.
struct LoftStation {
  float z;
  float yBottom;
  float yTop;
  float halfWidthBottom;
  float halfWidthTop;  // at the roof or shoulder; less than the bottom gives tumblehome
  float chamfer;       // how much the top corners are cut, metres
};

// Builds meshes from boxes, lofts and cylinders, one material slot at a time. Faces come out
// flat-shaded; smooth() then rounds the current slot's shading across gentle bends.
class MeshKit {
 public:
  // Starts a material slot; geometry added after it lands in that slot.
  void slot(int index);
  void box(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color = glm::vec4(1));
  // A box turned about its x axis (degrees), for windscreens and seat backs.
  void tiltedBox(const glm::vec3& center, const glm::vec3& size, float pitchDeg,
                 const glm::vec4& color = glm::vec4(1));
  // A square beam from a to b (pillars, arms).
  void beam(const glm::vec3& a, const glm::vec3& b, float thickness,
            const glm::vec4& color = glm::vec4(1));
  // A closed loft through the stations, front to back, capped at both ends.
  void loft(const std::vector<LoftStation>& stations, const glm::vec4& color = glm::vec4(1));
  // A loft through closed outlines of equal point count, front (+z) to back, each
  // counter-clockwise seen from the front; capped at both ends when `caps`.
  void loftRings(const std::vector<std::vector<glm::vec3>>& rings, bool caps,
                 const glm::vec4& color = glm::vec4(1));
  // A flat disc facing `normal`, as a fan (gauge faces, lamp lenses).
  void disc(const glm::vec3& center, const glm::vec3& normal, float radius, int segments,
            const glm::vec4& color = glm::vec4(1));
  // A cylinder along the x axis; without caps it is an open tube (a tyre's tread).
  void cylinderX(const glm::vec3& center, float radius, float length, int segments,
                 const glm::vec4& color = glm::vec4(1), bool caps = true);
  // A flat ring in the plane x = const, facing +x or -x.
  void ringX(float x, float innerRadius, float outerRadius, int segments, bool facePlusX,
             const glm::vec4& color = glm::vec4(1));
  // A cylinder along the z axis (exhaust tips, steering column).
  void cylinderZ(const glm::vec3& center, float radius, float length, int segments,
                 const glm::vec4& color = glm::vec4(1));
  void sphere(const glm::vec3& center, float radius, int segments,
              const glm::vec4& color = glm::vec4(1));
  // A ring (torus) in the plane normal to z, for the steering wheel.
  void torusZ(const glm::vec3& center, float radius, float tube, int segments,
              const glm::vec4& color = glm::vec4(1));
  // A quad from four corners counter-clockwise as seen from the side it faces.
  void quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
            const glm::vec4& color = glm::vec4(1));
  void triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                const glm::vec4& color = glm::vec4(1));

  // Shares normals between the current slot's faces that meet at a corner and bend by less
  // than `creaseDeg`, so that a panel built of many facets shades as one surface while the
  // edges that bend further stay sharp.
  void smooth(float creaseDeg);

  // Closes the slots (empty ones included, so slot numbers stay as given) and returns the mesh.
  std::shared_ptr<Mesh> finish(const char* name, int slotCount);

 private:
  struct SlotData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
  };
  SlotData& current();
  std::vector<SlotData> slots_;
  int slot_ = 0;
};

}  // namespace dd
