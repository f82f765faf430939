/*
 * Answers height and slope queries over a row-major grid of corner heights that is set at
 * construction. The queries read it through corner(), whose 0 outside the grid lets normals be
 * taken at the border without extra checks.
 */
#include "content/city/Terrain.h"

#include <algorithm>
#include <cmath>

#include "content/city/CityData.h"

namespace dd::city {

Terrain::Terrain(glm::vec2 origin, int cellsX, int cellsZ, std::vector<float> heights)
    : origin_(origin), cellsX_(cellsX), cellsZ_(cellsZ), heights_(std::move(heights)) {
  // A count that does not fit the grid leaves the terrain empty, so every height reads 0.
  if (heights_.size() != size_t(cellsX_ + 1) * size_t(cellsZ_ + 1)) heights_.clear(), cellsX_ = cellsZ_ = 0;
}

float Terrain::corner(int i, int j) const {
  if (i < 0 || j < 0 || i > cellsX_ || j > cellsZ_ || heights_.empty()) return 0;
  return heights_[size_t(j) * size_t(cellsX_ + 1) + size_t(i)];
}

glm::vec3 Terrain::cornerNormal(int i, int j) const {
  // Central differences span two cells, hence 2 * kCellM below: a 20 m rise along x gives (-20,
  // 40, 0) before normalizing.
  const float dx = corner(i + 1, j) - corner(i - 1, j), dz = corner(i, j + 1) - corner(i, j - 1);
  return glm::normalize(glm::vec3(-dx, 2 * kCellM, -dz));
}

float Terrain::heightAt(glm::vec2 p) const {
  if (heights_.empty()) return 0;
  const glm::vec2 g = (p - origin_) / kCellM;
  const int i = int(std::floor(g.x)), j = int(std::floor(g.y));
  // The far border is excluded, since a cell also needs corners i + 1 and j + 1.
  if (i < 0 || j < 0 || i >= cellsX_ || j >= cellsZ_) return 0;
  const float fx = g.x - float(i), fz = g.y - float(j);
  const float h00 = corner(i, j), h10 = corner(i + 1, j), h01 = corner(i, j + 1), h11 = corner(i + 1, j + 1);
  // The cell's diagonal runs from (i, j) to (i + 1, j + 1), as the ground mesh splits it.
  if (fx >= fz) return h00 + (h10 - h00) * fx + (h11 - h10) * fz;
  return h00 + (h11 - h01) * fx + (h01 - h00) * fz;
}

float Terrain::highestIn(const Rect& r) const {
  if (heights_.empty()) return 0;
  const int i0 = std::max(0, int(std::floor((r.min.x - origin_.x) / kCellM)));
  const int j0 = std::max(0, int(std::floor((r.min.y - origin_.y) / kCellM)));
  const int i1 = std::min(cellsX_, int(std::ceil((r.max.x - origin_.x) / kCellM)));
  const int j1 = std::min(cellsZ_, int(std::ceil((r.max.y - origin_.y) / kCellM)));
  // Starting at 0 means land below zero, or a rectangle off the grid, yields 0.
  float top = 0;
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) top = std::max(top, corner(i, j));
  return top;
}

}  // namespace dd::city
