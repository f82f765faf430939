#pragma once
// The city's shared materials: one per chunk surface (with the procedural facade, asphalt
// and pavement textures mapped to the metres the chunk meshes use, and the shop signs in the
// game's language), the skyline, the signal lamps and the small objects. Made once per scene
// build; renderers share them.
#include <array>

#include "content/city/CityMeshes.h"
#include "engine/render/Material.h"

namespace dd::city {

struct CityMaterials {
  std::array<MaterialPtr, kSurfaceCount> surfaces;
  MaterialPtr skyline;      // unlit dark towers with lit windows that show through the haze
  MaterialPtr signalGreen;  // lit lamps glow
  MaterialPtr signalRed;
  MaterialPtr painted;      // vertex colours only: props, barriers, signal housings, doors
  bool signsLettered = true;  // false: no font could be read, the sign boards are blank
};

// languageGame: the language of the shop signs (the shared state's `languageGame`).
CityMaterials makeCityMaterials(uint64_t seed, int languageGame);

}  // namespace dd::city
