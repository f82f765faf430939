#pragma once
#include "content/city/CityMeshes.h"

namespace dd {

class Engine;

// The generated city's chunks as scene objects, one renderer per surface; solid adds the
// static ground and wall colliders (the intro's flight only looks).
void buildCityObjects(Engine& engine, const city::CityMeshes& meshes, bool solid);

}  // namespace dd
