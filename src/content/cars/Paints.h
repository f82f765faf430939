#pragma once
#include <vector>

#include "engine/render/Material.h"

namespace dd {

inline constexpr int kPaintCount = 50;

// The 50 paints by paint number: solids, metallics, mattes, a few loud and a few dark ones.
// They dress the car bodies and the three wheel paint slots. Made once per process and
// shared, as the garage and the world hand the same material to every renderer.
const std::vector<MaterialPtr>& paintMaterials();
// Paint n, or paint 0 for a number outside the list.
const MaterialPtr& paintMaterial(int number);

}  // namespace dd
