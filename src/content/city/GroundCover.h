#pragma once
// Which parts of one ground tile lie under something laid over it (blocks, lots, roads), so
// that the tile's grass goes only where it can be seen: under software GL every layer of
// ground shades its pixels again, even where a road covers it.
#include <array>
#include <cstdint>
#include <vector>

#include "content/city/CityData.h"

namespace dd::city {

class GroundCover {
 public:
  GroundCover(Rect tile, float cellM);

  // Marks the cells that lie wholly inside a convex quad (either winding) or a rectangle.
  void cover(const std::array<glm::vec2, 4>& quad);
  void cover(const Rect& r);

  // The cells left open, merged into as few rectangles as rows of equal runs allow.
  std::vector<Rect> openRects() const;

 private:
  Rect cellRect(int i, int j) const;

  Rect tile_;
  float cellM_;
  int cellsX_, cellsZ_;
  std::vector<uint8_t> covered_;  // row by row, x fastest
};

}  // namespace dd::city
