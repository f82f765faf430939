#pragma once
// The city's static geometry as plain meshes, merged per chunk of ground and per surface
// (one material each), with the static collision triangles of each chunk. Pure data: made on
// a worker thread; CityObjects turns it into scene objects on the main thread.
#include <array>
#include <memory>
#include <vector>

#include "content/city/BuildingShapes.h"
#include "content/city/CityData.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace dd::city {

// One material per surface; colours vary per vertex.
enum class Surface {
  Ground,         // grass, dirt and the river bed
  Road,           // asphalt
  MarkingWhite,   // lane lines
  MarkingYellow,  // centre lines
  Concrete,       // sidewalks, kerbs, bridge, ramps
  Facade,         // building walls with windows
  Painted,        // roofs, trees, lamps, containers, cranes
  Glow,           // lamp heads
  Water,
  Signs,          // shop sign boards, rows of the sign texture (in CityChunk::details)
  Count
};
inline constexpr size_t kSurfaceCount = size_t(Surface::Count);

inline constexpr float kChunkM = 500;  // ground chunk edge
// The skyline's window texture repeats every this many floors (and as many bays).
inline constexpr int kSkylineTileFloors = 16;

// Surfaces with a coarser far version of each chunk: small things (tree trunks, lamp posts,
// signal poles, dashed lane lines) are left out of it and container stacks are one box each.
inline constexpr bool hasFarLevel(Surface s) {
  return s == Surface::Painted || s == Surface::MarkingWhite;
}

// Buildings' small things (shopfronts, signs, parapets, roof plant) go in cells of this size,
// each drawn only while near, so that only the streets round the camera pay for them.
inline constexpr float kDetailCellM = 160;

struct CityChunk {
  glm::ivec2 cell{0};  // floor(x / kChunkM), floor(z / kChunkM)
  std::array<std::shared_ptr<Mesh>, kSurfaceCount> meshes;  // null where empty
  // Drawn instead of meshes[s] once the chunk is far (hasFarLevel); null where nothing is
  // left of the surface at that distance.
  std::array<std::shared_ptr<Mesh>, kSurfaceCount> farMeshes;
  // Container yards (painted): each hands over from near to far by its own distance, as a
  // chunk holds several and the near version of a yard is what a port view costs most.
  struct Yard {
    std::shared_ptr<Mesh> near, far;
  };
  std::vector<Yard> yards;
  // Buildings' details per cell of kDetailCellM: painted parts in slot 0, sign boards in
  // slot 1 where the cell has any.
  std::vector<std::shared_ptr<Mesh>> details;
  std::shared_ptr<CollisionMesh> ground;     // what wheels stand on
  std::shared_ptr<CollisionMesh> obstacles;  // walls, kerbs, poles: tagged "mapCollision"
};

struct CityMeshes {
  std::vector<CityChunk> chunks;
  std::shared_ptr<Mesh> skyline;  // unit-radius ring of tower silhouettes around the origin
  // Water tanks and masts on the roofs: one shared mesh per kind, drawn instanced.
  std::array<std::shared_ptr<Mesh>, kRoofPropKinds> roofPropMeshes;
  std::vector<RoofProp> roofProps;
  size_t vertexCount = 0;
  size_t triangleCount = 0;
  size_t bytes() const;
};

CityMeshes buildCityMeshes(const CityData& city);

}  // namespace dd::city
