#pragma once
// The height of the open land between the districts: flat wherever the city stands (roads
// with their verges, districts, water, and what is built beside the roads), rising into
// rolling hills in the country away from all of it. A grid of heights on the chunk grid's
// lines; between them the land is the two triangles of each cell that the ground mesh draws
// and the wheels stand on, so that what is placed at heightAt sits exactly on the ground.
#include <vector>

#include <glm/glm.hpp>

namespace dd::city {

struct Rect;

class Terrain {
 public:
  static constexpr float kCellM = 20;

  Terrain() = default;
  // A grid of (cellsX + 1) x (cellsZ + 1) heights from `origin`, row by row, x fastest.
  Terrain(glm::vec2 origin, int cellsX, int cellsZ, std::vector<float> heights);

  // Height of the ground at p; 0 outside the grid.
  float heightAt(glm::vec2 p) const;
  // The highest corner of any cell that r touches.
  float highestIn(const Rect& r) const;
  bool empty() const { return heights_.empty(); }

  glm::vec2 origin() const { return origin_; }
  int cellsX() const { return cellsX_; }
  int cellsZ() const { return cellsZ_; }
  // The height at grid corner (i, j), 0 outside.
  float corner(int i, int j) const;
  // The ground's normal at grid corner (i, j), from its neighbours.
  glm::vec3 cornerNormal(int i, int j) const;

 private:
  glm::vec2 origin_{0};
  int cellsX_ = 0, cellsZ_ = 0;
  std::vector<float> heights_;
};

}  // namespace dd::city
