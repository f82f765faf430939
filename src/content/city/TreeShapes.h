#pragma once
// The city's trees as loose triangles for the merged chunk meshes: a near version (a trunk
// that tapers, a crown of rounded lobes in a few greens with a sunlit top) and a far version
// of a few triangles that stands in for the crown once the chunk is far. Pure geometry.
#include <cstdint>
#include <vector>

#include "content/city/CityData.h"
#include "engine/render/Mesh.h"

namespace dd::city {

enum class TreeKind { Broadleaf, Conifer, Palm };

struct TriangleList {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
};

struct TreeShape {
  TriangleList near, far;
};

// Palms by the sea and in the port, conifers among the broad-leaved trees of the suburbs
// and parks, mostly broad-leaved trees along the streets of the centre.
TreeKind treeKindAt(const CityData& city, glm::vec3 foot, uint32_t variety);

// A tree standing at `foot`, `heightM` tall; `variety` (any hash) picks its lobes and greens.
TreeShape treeShape(TreeKind kind, glm::vec3 foot, float heightM, uint32_t variety);

// A bush of radius `radiusM` on the ground at `foot`: a few lobes near, one blob far.
TreeShape bushShape(glm::vec3 foot, float radiusM, uint32_t variety);

// A clipped hedge from `from` to `to` on the ground, a dozen triangles.
TriangleList hedgeShape(glm::vec3 from, glm::vec3 to, float heightM, float widthM);

}  // namespace dd::city
