#pragma once
#include "content/city/CityData.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityObjects.h"

namespace dd {

class Engine;

// The generated city as scene objects (the city's own builder), set up for play: with
// colliders (solid), its ground and walls move to layers that sensing triggers ignore, since
// a sensing volume over a city block would test thousands of triangles every physics step;
// only small wall sensors (layers::kWallSensor) see the walls.
city::CityObjects buildGameCity(Engine& engine, const city::CityData& data, const city::CityMeshes& meshes,
                                bool solid, float viewDistanceM);

}  // namespace dd
