#pragma once
// What a building looks like, as loose geometry per surface for the merged chunk meshes: the
// walls with windows, a base course, a shop storey on the faces that look onto a street
// (glass, pilasters, a fascia with sign boards, awnings, an entrance), parapets, roofs with
// plant boxes and penthouses, towers stepped back as they rise, pitched roofs on houses, and
// the landmark forms (station, hall, stadium, church, glass tower). Small things are near
// only and stand before the facade, which runs down to the foot: far away its windows stand
// in for the shops. Water tanks and masts repeat on many roofs, so they
// come back as placements of one shared mesh each (drawn instanced). Pure geometry.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "content/city/CityData.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace dd::city {

// Faces of a footprint, as bits: south (-z), east (+x), north (+z), west (-x).
inline constexpr unsigned kFaceSouth = 1, kFaceEast = 2, kFaceNorth = 4, kFaceWest = 8;
inline constexpr int kFaceCount = 4;

enum class RoofPropKind { WaterTank, Mast, Count };
inline constexpr size_t kRoofPropKinds = size_t(RoofPropKind::Count);

struct RoofProp {
  RoofPropKind kind = RoofPropKind::WaterTank;
  glm::vec3 position{0};  // where it stands on the roof
  float yawDeg = 0;
  float scale = 1;
};

// What a building's neighbourhood tells its shape.
struct BuildingSite {
  float baseY = 0;           // where its walls start: the kerb top, or a crane's beam height
  unsigned streetFaces = 0;  // faces that look onto a street: shopfronts, the entrance
  unsigned doorFaces = 0;    // faces with a garage door: kept plain
};

struct BuildingShape {
  MeshBuilder facade;   // walls with windows, at every distance, down to the foot
  MeshBuilder painted;  // roofs, towers' penthouses, landmark forms: at every distance
  // Near only, standing before the facade: base course, shopfronts, awnings, entrances,
  // parapets, plant boxes.
  MeshBuilder detail;
  MeshBuilder signs;    // sign boards, mapped to rows of the sign texture: near only
  std::vector<std::pair<glm::vec3, glm::vec3>> solids;  // boxes that collide (lo, hi)
  std::vector<std::array<glm::vec3, 4>> walls;          // single wall quads that collide
  std::vector<RoofProp> props;
};

// `variety` (any hash) picks the details; `signRows` is how many rows the sign texture has.
BuildingShape buildingShape(const Building& b, const BuildingSite& site, uint32_t variety,
                            int signRows);

// One shared mesh per roof prop kind, standing on its origin.
std::shared_ptr<Mesh> roofPropMesh(RoofPropKind kind);

// The shop storey's height above the building's foot.
inline constexpr float kShopStoreyM = 4.4f;
// Facades are mapped at one texture unit per this many metres (the material scales it).
inline constexpr float kFacadeUvMetres = 3.5f;

}  // namespace dd::city
