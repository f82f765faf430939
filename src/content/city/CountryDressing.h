#pragma once
// The land between the districts as chunk geometry: the hills' ground (drawn and walked on,
// in the chunks where the land rises), farms with their fields and fences, country houses,
// barns and silos, service stations, billboards, woods, the beach and its piers. Pure
// geometry from the city's data.
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "content/city/CityData.h"
#include "content/city/ShapeKit.h"

namespace dd::city {

struct CountryGround {
  // Chunk cells whose ground is the hills' mesh: the flat ground there neither collides nor
  // draws under a hill.
  std::set<std::pair<int, int>> hillTiles;
  // Ground laid over with something else (hill cells, fields, forecourts, the beach): the
  // flat grass leaves it out.
  std::vector<Rect> coveredRects;
  std::vector<std::array<glm::vec2, 4>> covered;
};

CountryGround dressCountry(const CityData& city, ShapeKit& kit);

}  // namespace dd::city
