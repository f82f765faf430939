#pragma once
// The city's shared materials: one per chunk surface (with the procedural facade, asphalt
// and pavement textures mapped to the metres the chunk meshes use), the skyline, the signal
// lamps and the small objects. Made once per scene build; renderers share them.
#include <array>

#include "content/city/CityMeshes.h"
#include "engine/render/Material.h"

namespace dd::city {

struct CityMaterials {
  std::array<MaterialPtr, kSurfaceCount> surfaces;
  MaterialPtr skyline;      // unlit and dark: through the last haze it reads as far towers
  MaterialPtr signalGreen;  // lit lamps glow
  MaterialPtr signalRed;
  MaterialPtr painted;      // vertex colours only: props, barriers, signal housings, doors
};

CityMaterials makeCityMaterials(uint64_t seed);

}  // namespace dd::city
