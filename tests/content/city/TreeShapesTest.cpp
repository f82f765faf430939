// Trees: every triangle faces the way its normals say (a wrongly wound face is culled and
// leaves a hole in the crown), the far version is a few triangles, a tree stays within the
// height it was laid with, and the city grows all three kinds.
#include <gtest/gtest.h>

#include <set>

#include "content/city/TreeShapes.h"

using namespace dd::city;

namespace {

// Triangles whose winding disagrees with their vertices' normals.
int wronglyWound(const TriangleList& t) {
  int wrong = 0;
  for (size_t k = 0; k + 2 < t.indices.size(); k += 3) {
    const dd::Vertex &a = t.vertices[t.indices[k]], &b = t.vertices[t.indices[k + 1]],
                     &c = t.vertices[t.indices[k + 2]];
    glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++wrong;
  }
  return wrong;
}

}  // namespace

TEST(TreeShapes, FaceOutwardStayInTheirHeightAndHaveACheapFarVersion) {
  const glm::vec3 foot(100, 0.15f, -40);
  const float heightM = 10;
  for (TreeKind kind : {TreeKind::Broadleaf, TreeKind::Conifer, TreeKind::Palm})
    for (uint32_t variety : {0u, 7u, 123456u}) {
      SCOPED_TRACE(int(kind) * 1000 + int(variety % 1000));
      const TreeShape t = treeShape(kind, foot, heightM, variety);
      ASSERT_FALSE(t.near.indices.empty());
      ASSERT_FALSE(t.far.indices.empty());
      EXPECT_EQ(wronglyWound(t.near), 0);
      EXPECT_EQ(wronglyWound(t.far), 0);
      EXPECT_LE(t.far.indices.size() / 3, 12u) << "a far tree is a few triangles";
      for (const TriangleList* part : {&t.near, &t.far})
        for (const dd::Vertex& v : part->vertices) {
          EXPECT_GE(v.position.y, foot.y - 1e-3f);
          EXPECT_LE(v.position.y, foot.y + heightM * 1.25f);
          EXPECT_LT(glm::distance(glm::vec2(v.position.x, v.position.z), glm::vec2(foot.x, foot.z)),
                    heightM * 0.6f);
        }
    }
}

TEST(TreeShapes, TheCityGrowsEveryKind) {
  const CityData city = buildCity(1);
  std::set<TreeKind> kinds;
  for (size_t i = 0; i < city.trees.size(); ++i)
    kinds.insert(treeKindAt(city, city.trees[i].position, uint32_t(i)));
  EXPECT_EQ(kinds.size(), 3u);
}
