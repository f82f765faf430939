// The ground's cut-outs: cells wholly under a cover are left out, everything else stays
// open, and the open cells come back as few rectangles that never overlap.
#include <gtest/gtest.h>

#include <vector>

#include "content/city/GroundCover.h"

using namespace dd::city;

namespace {

float area(const Rect& r) { return r.size().x * r.size().y; }

// A rects of 0 means that the number of rectangles is not checked, just the open area.
struct Case {
  const char* what;
  Rect tile;
  std::vector<std::array<glm::vec2, 4>> covers;
  float openAreaM2;
  size_t rects;
};

}  // namespace

TEST(GroundCover, LeavesOutWhollyCoveredCellsOnly) {
  const Rect tile{{0, 0}, {40, 40}};
  // With 8 m cells the 40 m tile has 5 by 5 of them. The block from 8 to 32 hides 3 by 3 cells,
  // 576 m2; the one from 6 to 34 wholly covers the same nine. The diamond holds the middle cell
  // and its four side neighbours. The 10 m tile ends in 2 m cells, leaving a strip of 2 by 10.
  const std::vector<Case> cases = {
      {"nothing covers it", tile, {}, 1600, 1},
      {"a block in the middle", tile, {{{{8, 8}, {8, 32}, {32, 32}, {32, 8}}}}, 1600 - 576, 4},
      {"a block off the grid keeps its part-covered cells", tile,
       {{{{6, 6}, {6, 34}, {34, 34}, {34, 6}}}}, 1600 - 576, 4},
      {"either winding", tile, {{{{8, 8}, {32, 8}, {32, 32}, {8, 32}}}}, 1600 - 576, 4},
      {"a road across the whole tile", tile, {{{{-5, 16}, {-5, 24}, {45, 24}, {45, 16}}}}, 1280, 2},
      {"a diamond covers only cells inside it", tile,
       {{{{20, 0}, {0, 20}, {20, 40}, {40, 20}}}}, 1600 - 5 * 64, 0},
      {"a tile cut short at the land's edge", Rect{{0, 0}, {10, 10}},
       {{{{0, 0}, {0, 10}, {8, 10}, {8, 0}}}}, 20, 1},
  };
  for (const Case& c : cases) {
    GroundCover cover(c.tile, 8);
    for (const auto& q : c.covers) cover.cover(q);
    const std::vector<Rect> open = cover.openRects();
    float total = 0;
    for (size_t i = 0; i < open.size(); ++i) {
      total += area(open[i]);
      for (size_t j = 0; j < i; ++j) {
        // The strict comparisons let rectangles share an edge. Without this check, an overlap
        // could make up for a gap in the total area.
        const glm::vec2 lo = glm::max(open[i].min, open[j].min), hi = glm::min(open[i].max, open[j].max);
        EXPECT_FALSE(lo.x < hi.x && lo.y < hi.y) << c.what << ": rectangles overlap";
      }
    }
    EXPECT_FLOAT_EQ(total, c.openAreaM2) << c.what;
    if (c.rects) {
      EXPECT_EQ(open.size(), c.rects) << c.what;
    }
  }
}
