/*
 * Builds a city from a seed by running the layout passes in a fixed order over one CityData, and
 * finds the building or district at a point.
 */
#include "content/city/CityBuild.h"

namespace dd::city {

// Skips buildings whose baseY is above 0; where footprints overlap within the margin, the lowest
// index wins.
int CityData::buildingAt(glm::vec2 p, float marginM) const {
  for (size_t i = 0; i < buildings.size(); ++i)
    if (buildings[i].baseY <= 0 && buildings[i].footprint.contains(p, marginM)) return int(i);
  return -1;
}

int CityData::districtAt(glm::vec2 p) const {
  for (size_t i = 0; i < districts.size(); ++i)
    if (districts[i].area.contains(p)) return int(i);
  return -1;
}

CityData buildCity(uint64_t seed) {
  CityData city;
  city.seed = seed;
  detail::Rng rng(seed);
  detail::Layout layout;
  detail::layRoads(city, layout);
  detail::layBlocks(city, layout, rng);
  detail::layDressing(city, layout, rng);
  detail::layShorePalms(city);
  detail::layTraffic(city, layout, rng);
  detail::laySpots(city, layout, rng);
  // From here the passes get only the city, seed included, without the layout or generator.
  detail::addParkingBetween(city);
  detail::keepParkingClear(city);
  detail::layFurnitureAndGreenery(city);
  detail::layCountryside(city);
  return city;
}

}  // namespace dd::city
