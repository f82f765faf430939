#pragma once
// What dresses the streets, drawn into the chunk meshes: pedestrian crossings and stop lines at
// the signalled crossings, kerb stones round the blocks, manholes, drains and patched asphalt
// on the roads, bus shelters, and the parks' bushes and the ring road's hedges. Pure geometry
// from the city's data; the knock-over furniture (signs, bollards, hydrants) is props.
#include "content/city/CityData.h"
#include "content/city/ShapeKit.h"

namespace dd::city {

void dressStreets(const CityData& city, ShapeKit& kit);
void plantGreenery(const CityData& city, ShapeKit& kit);

}  // namespace dd::city
