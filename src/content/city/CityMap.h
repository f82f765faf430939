#pragma once
// A top-down picture of the city: water, districts, blocks, buildings, roads by kind and
// the fixed places. Used for the full map and to look at a generated city as a whole.
#include <cstdint>
#include <vector>

#include "content/city/CityData.h"

namespace dd::city {

struct CityMapImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // first row is the top (north, +z)
  Rect world;                 // the ground area the picture covers
};

// widthPx across the land; the height follows the land's aspect. Spots are marked when
// markSpots is true (missions red, events orange, destinations and the spawn large).
CityMapImage drawCityMap(const CityData& city, int widthPx, bool markSpots = true);

}  // namespace dd::city
