// Trees: every triangle faces the way its normals say (a wrongly wound face is culled and
// leaves a hole in the crown), the far version is a few triangles, a tree stays within the
// height it was laid with, and the city grows all three kinds.
#include <gtest/gtest.h>

#include <set>

#include "content/city/ShapeKit.h"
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

// Bushes, hedges and the boxes and roofs of the dressing: the same rule, and a far bush is
// a few triangles.
TEST(TreeShapes, BushesHedgesAndDressingShapesFaceOutward) {
  const glm::vec3 foot(12, 0.15f, 30);
  for (uint32_t variety : {0u, 99u}) {
    const TreeShape bush = bushShape(foot, 1.2f, variety);
    EXPECT_EQ(wronglyWound(bush.near), 0);
    EXPECT_EQ(wronglyWound(bush.far), 0);
    EXPECT_LE(bush.far.indices.size() / 3, 8u);
  }
  const TriangleList hedge = hedgeShape(foot, foot + glm::vec3(5, 0, 3), 1.4f, 1.1f);
  EXPECT_EQ(hedge.indices.size() / 3, 10u);
  EXPECT_EQ(wronglyWound(hedge), 0);
  for (float yaw : {0.0f, 37.0f, 90.0f, 200.0f}) {
    SCOPED_TRACE(yaw);
    ShapeKit kit;
    kit.box(foot, yaw, {2, 3, 4}, glm::vec4(1));
    kit.gable(foot + glm::vec3(0, 3, 0), yaw, {2, 3, 4}, 1.5f, glm::vec4(1), glm::vec4(1));
    ASSERT_EQ(kit.pieces().size(), 1u);
    const TriangleList& t = kit.pieces().begin()->second;
    EXPECT_EQ(t.indices.size() / 3, 10u + 6u);
    EXPECT_EQ(wronglyWound(t), 0);
    for (const dd::Vertex& v : t.vertices) {  // every face looks away from the house's middle
      const glm::vec3 middle = foot + glm::vec3(0, 2.5f, 0);
      EXPECT_GT(glm::dot(v.normal, v.position - middle), 0);
    }
  }
}
