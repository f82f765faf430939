#pragma once
// The generator's stages, in the order buildCity runs them. Internal to the city library.
#include <cstdint>
#include <vector>

#include "content/city/CityData.h"
#include "engine/core/MathUtil.h"

namespace dd::city::detail {

// Deterministic on every platform (the standard distributions are not).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float unit() { return float(next() >> 40) / float(1ull << 24); }  // [0, 1)
  float between(float lo, float hi) { return lo + (hi - lo) * unit(); }
  int range(int lo, int hiExclusive) {
    return hiExclusive <= lo ? lo : lo + int(next() % uint64_t(hiExclusive - lo));
  }
  bool chance(float p) { return unit() < p; }

 private:
  uint64_t state_;
};

// A street grid: line i runs along z at x = origin.x + i * pitch, line j along x at
// z = origin.y + j * pitch; node (i, j) stands where they cross.
struct Grid {
  int district = 0;
  glm::vec2 origin{0};
  float pitch = 100;
  int i0 = 0, i1 = 0, j0 = 0, j1 = 0;  // inclusive line ranges
  std::vector<RoadKind> xLineKind, zLineKind;  // by i - i0, j - j0
  std::vector<int> nodeIds;

  int nx() const { return i1 - i0 + 1; }
  int nz() const { return j1 - j0 + 1; }
  float x(int i) const { return origin.x + float(i) * pitch; }
  float z(int j) const { return origin.y + float(j) * pitch; }
  int node(int i, int j) const { return nodeIds[size_t((i - i0) * nz() + (j - j0))]; }
  RoadKind xKind(int i) const { return xLineKind[size_t(i - i0)]; }
  RoadKind zKind(int j) const { return zLineKind[size_t(j - j0)]; }
};

struct Layout {
  std::vector<Grid> grids;  // centre, port, industrial, suburb
  std::vector<glm::vec3> ringPoints;  // closed, clockwise seen from above
  std::vector<glm::vec3> highwayWest, highwayNorthEast;
  int centreGrid = 0, portGrid = 1, industrialGrid = 2, suburbGrid = 3;
  int speedwayDistrict = 4;
  int industrialLinkEdge = -1, speedwayLinkEdge = -1;
};

inline glm::vec3 at(glm::vec2 p, float y = 0) { return {p.x, y, p.y}; }
// Centreline to kerb of a road kind: its lanes and parking strip.
float halfWidth(RoadKind kind);
glm::vec3 rightOf(const glm::vec3& direction);

void layRoads(CityData& city, Layout& layout);
void layBlocks(CityData& city, const Layout& layout, Rng& rng);
void layDressing(CityData& city, const Layout& layout, Rng& rng);
void layShorePalms(CityData& city);
void layTraffic(CityData& city, const Layout& layout, Rng& rng);
void laySpots(CityData& city, const Layout& layout, Rng& rng);
// Parking spots in between the first ones, once the spots have been drawn from those.
void addParkingBetween(CityData& city);
// Parking spots under a mission car, an event start or an event destination stay empty.
void keepParkingClear(CityData& city);
// Street furniture, bushes and hedges, clear of every spot: laid last.
void layFurnitureAndGreenery(CityData& city);
// The land between the districts: hills, farms, hamlets, roadside, woods, the shore.
void layCountryside(CityData& city);

}  // namespace dd::city::detail
