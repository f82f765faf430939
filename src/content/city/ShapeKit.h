#pragma once
// Loose triangles for the merged chunk meshes, gathered per ground chunk, surface and level of
// detail, with the collision triangles they bring. The dressing stages (streets, greenery, the
// land between districts) draw into one of these; buildCityMeshes hands it to the chunks.
#include <array>
#include <map>
#include <tuple>

#include "content/city/CityMeshes.h"
#include "content/city/TreeShapes.h"

namespace dd::city {

enum class PieceDetail { Both, NearOnly, FarOnly };

class ShapeKit {
 public:
  struct Key {
    glm::ivec2 cell;
    Surface surface;
    PieceDetail detail;
    bool operator<(const Key& o) const {
      return std::tie(cell.x, cell.y, surface, detail) < std::tie(o.cell.x, o.cell.y, o.surface, o.detail);
    }
  };
  struct Collision {
    CollisionMesh ground, obstacles;
  };

  // What follows goes to this surface and level of detail.
  ShapeKit& use(Surface s, PieceDetail d = PieceDetail::Both, float flatUvScale = kFlatUvScale) {
    surface_ = s;
    detail_ = d;
    flatUvScale_ = flatUvScale;
    return *this;
  }

  static constexpr float kFlatUvScale = 0.125f;  // 8 m a texture repeat, as the chunks map it

  // A quad a-b-c-d, wound as the chunk meshes are (clockwise seen from its front); flat
  // surfaces take their uvs from x and z (at the scale `use` set), upright ones along and up.
  void quad(const std::array<glm::vec3, 4>& p, glm::vec4 colour);
  // A triangle, turned to face `outward`.
  void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, glm::vec4 colour);
  // A box standing on `foot`, turned by yaw (degrees), `size` across (x), up and along (z):
  // four walls and a top, the bottom left out.
  void box(glm::vec3 foot, float yawDeg, glm::vec3 size, glm::vec4 colour);
  // A gabled roof over a box of `size` whose top is at foot.y: the ridge runs along z.
  void gable(glm::vec3 foot, float yawDeg, glm::vec3 size, float riseM, glm::vec4 roof, glm::vec4 wall);
  // A flat disc of `sides` sides, facing up.
  void disc(glm::vec3 centre, float radiusM, int sides, glm::vec4 colour);
  // Ready-made triangles (a tree, a bush) as they stand, in the chunk of `anchor` (its foot:
  // the near and far versions of one thing must fall in the same chunk).
  void triangles(const TriangleList& t, glm::vec3 anchor);

  // Collision: what wheels stand on, and walls ("mapCollision").
  void groundQuad(const std::array<glm::vec3, 4>& p) { collide(true, p); }
  void wallQuad(const std::array<glm::vec3, 4>& p) { collide(false, p); }
  void solidBox(glm::vec3 foot, float yawDeg, glm::vec3 size);
  // Upright walls only, axis-aligned: a trunk or a post that nothing lands on.
  void solidPost(glm::vec3 foot, glm::vec3 size);
  void groundTriangles(glm::vec3 anchor, const std::vector<glm::vec3>& vertices,
                       const std::vector<uint32_t>& indices);

  const std::map<Key, TriangleList>& pieces() const { return pieces_; }
  const std::map<std::pair<int, int>, Collision>& collision() const { return collision_; }

  static glm::ivec2 cellOf(glm::vec3 p);

 private:
  // Consecutive shapes mostly go to the same piece: the last one is kept at hand.
  TriangleList& target(glm::vec3 anchor) {
    const Key key{cellOf(anchor), surface_, detail_};
    if (!last_ || key < lastKey_ || lastKey_ < key) last_ = &pieces_[key], lastKey_ = key;
    return *last_;
  }
  void collide(bool ground, const std::array<glm::vec3, 4>& p);
  static std::array<glm::vec3, 8> corners(glm::vec3 foot, float yawDeg, glm::vec3 size);

  Surface surface_ = Surface::Painted;
  PieceDetail detail_ = PieceDetail::Both;
  float flatUvScale_ = kFlatUvScale;
  std::map<Key, TriangleList> pieces_;
  TriangleList* last_ = nullptr;  // std::map keeps its elements where they are
  Key lastKey_{};
  std::map<std::pair<int, int>, Collision> collision_;
};

}  // namespace dd::city
