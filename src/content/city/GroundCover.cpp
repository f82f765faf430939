#include "content/city/GroundCover.h"

#include <algorithm>
#include <cmath>

namespace dd::city {

namespace {

// Inside or on the edge of a convex quad of either winding.
bool insideConvex(const std::array<glm::vec2, 4>& q, glm::vec2 p) {
  bool anyLeft = false, anyRight = false;
  for (size_t k = 0; k < 4; ++k) {
    const glm::vec2 a = q[k], b = q[(k + 1) % 4];
    const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    anyLeft |= side > 1e-4f;
    anyRight |= side < -1e-4f;
  }
  return !(anyLeft && anyRight);
}

}  // namespace

GroundCover::GroundCover(Rect tile, float cellM)
    : tile_(tile),
      cellM_(cellM),
      cellsX_(std::max(1, int(std::ceil(tile.size().x / cellM)))),
      cellsZ_(std::max(1, int(std::ceil(tile.size().y / cellM)))),
      covered_(size_t(cellsX_) * size_t(cellsZ_), 0) {}

Rect GroundCover::cellRect(int i, int j) const {
  const glm::vec2 lo = tile_.min + glm::vec2(float(i), float(j)) * cellM_;
  return {lo, glm::min(lo + glm::vec2(cellM_), tile_.max)};
}

void GroundCover::cover(const std::array<glm::vec2, 4>& quad) {
  glm::vec2 lo = quad[0], hi = quad[0];
  for (const glm::vec2& p : quad) lo = glm::min(lo, p), hi = glm::max(hi, p);
  const int i0 = std::max(0, int(std::floor((lo.x - tile_.min.x) / cellM_)));
  const int j0 = std::max(0, int(std::floor((lo.y - tile_.min.y) / cellM_)));
  const int i1 = std::min(cellsX_, int(std::ceil((hi.x - tile_.min.x) / cellM_)));
  const int j1 = std::min(cellsZ_, int(std::ceil((hi.y - tile_.min.y) / cellM_)));
  for (int j = j0; j < j1; ++j)
    for (int i = i0; i < i1; ++i) {
      uint8_t& cell = covered_[size_t(j) * size_t(cellsX_) + size_t(i)];
      if (cell) continue;
      const Rect c = cellRect(i, j);
      cell = insideConvex(quad, c.min) && insideConvex(quad, c.max) &&
             insideConvex(quad, {c.min.x, c.max.y}) && insideConvex(quad, {c.max.x, c.min.y});
    }
}

void GroundCover::cover(const Rect& r) {
  // The cells wholly inside, found by their indices (a rectangle is the common case: lots,
  // blocks, fields, the hills' cells).
  constexpr float kEps = 1e-3f;
  const int i0 = std::max(0, int(std::ceil((r.min.x - tile_.min.x) / cellM_ - kEps)));
  const int j0 = std::max(0, int(std::ceil((r.min.y - tile_.min.y) / cellM_ - kEps)));
  const int i1 = std::min(cellsX_, int(std::floor((r.max.x - tile_.min.x) / cellM_ + kEps)));
  const int j1 = std::min(cellsZ_, int(std::floor((r.max.y - tile_.min.y) / cellM_ + kEps)));
  for (int j = j0; j < j1; ++j)
    for (int i = i0; i < i1; ++i) {
      const Rect c = cellRect(i, j);  // the last row and column may be cut short by the tile
      if (c.max.x <= r.max.x + kEps && c.max.y <= r.max.y + kEps) covered_[size_t(j) * size_t(cellsX_) + size_t(i)] = 1;
    }
}

std::vector<Rect> GroundCover::openRects() const {
  // A run of open cells [i0, i1) is carried down while the next row repeats it exactly.
  struct Run {
    int i0, i1, j0;
  };
  std::vector<Rect> out;
  std::vector<Run> carried, next;
  auto emit = [&](const Run& r, int jEnd) {
    out.push_back({cellRect(r.i0, r.j0).min, cellRect(r.i1 - 1, jEnd - 1).max});
  };
  for (int j = 0; j <= cellsZ_; ++j) {
    next.clear();
    for (int i = 0; j < cellsZ_ && i < cellsX_;) {
      if (covered_[size_t(j) * size_t(cellsX_) + size_t(i)]) {
        ++i;
        continue;
      }
      int end = i;
      while (end < cellsX_ && !covered_[size_t(j) * size_t(cellsX_) + size_t(end)]) ++end;
      next.push_back({i, end, j});
      i = end;
    }
    // Both lists run left to right: a run that the new row repeats keeps its first row.
    size_t n = 0;
    for (const Run& c : carried) {
      while (n < next.size() && next[n].i0 < c.i0) ++n;
      if (n < next.size() && next[n].i0 == c.i0 && next[n].i1 == c.i1)
        next[n].j0 = c.j0;
      else
        emit(c, j);
    }
    carried.swap(next);
  }
  return out;
}

}  // namespace dd::city
