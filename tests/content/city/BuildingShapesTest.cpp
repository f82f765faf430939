// Buildings' shapes: what stands proud of a wall stays over the sidewalk, shopfronts go to the
// street faces only, towers step back, the landmarks are where a player can find them, and
// the sign texture is lettered in each language.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "content/city/BuildingShapes.h"
#include "content/city/CityScene.h"
#include "content/city/CitySigns.h"
#include "state/Texts.h"

using namespace dd::city;

namespace {

constexpr float kKerbTopM = 0.15f;
constexpr float kProudM = 2.0f;  // awnings and canopies reach this far out over the sidewalk

Building office(BuildingKind kind, float heightM) {
  Building b;
  b.footprint = {{0, 0}, {30, 24}};
  b.heightM = heightM;
  b.kind = kind;
  b.colour = glm::vec3(0.8f);
  return b;
}

std::vector<dd::Vertex> verticesOf(const dd::MeshBuilder& m) {
  if (m.vertexCount() == 0) return {};
  return m.build()->vertices;
}

std::vector<const dd::MeshBuilder*> parts(const BuildingShape& s) {
  return {&s.facade, &s.painted, &s.detail, &s.signs};
}

// Triangles whose winding disagrees with their vertices' normals: the renderer culls them,
// and the player sees through the face to what stands behind it.
int wronglyWound(const dd::MeshBuilder& m) {
  if (m.vertexCount() == 0) return 0;
  const auto mesh = m.build();
  int wrong = 0;
  for (size_t k = 0; k + 2 < mesh->indices.size(); k += 3) {
    const dd::Vertex &a = mesh->vertices[mesh->indices[k]], &b = mesh->vertices[mesh->indices[k + 1]],
                     &c = mesh->vertices[mesh->indices[k + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++wrong;
  }
  return wrong;
}

}  // namespace

// Every kind keeps to its footprint (plus what hangs over the sidewalk), faces the way its
// normals say, and collides.
TEST(BuildingShapes, StayOverTheirFootprintAndAreWellFormed) {
  const BuildingSite site{kKerbTopM, kFaceSouth | kFaceEast, 0};
  for (BuildingKind kind : {BuildingKind::Office, BuildingKind::Tower, BuildingKind::House, BuildingKind::Warehouse,
                            BuildingKind::Chimney, BuildingKind::GlassTower, BuildingKind::Station, BuildingKind::Hall,
                            BuildingKind::Stadium, BuildingKind::Church}) {
    const Building b = office(kind, 90);
    const BuildingShape shape = buildingShape(b, site, 7, 24);
    size_t vertices = 0;
    for (const dd::MeshBuilder* m : parts(shape))
      for (const dd::Vertex& v : verticesOf(*m)) {
        ++vertices;
        ASSERT_TRUE(b.footprint.contains({v.position.x, v.position.z}, kProudM)) << int(kind);
        ASSERT_GE(v.position.y, 0.0f) << int(kind);
        ASSERT_NEAR(glm::length(v.normal), 1, 1e-3f) << int(kind);
      }
    EXPECT_GT(vertices, 20u) << int(kind);
    for (const dd::MeshBuilder* m : parts(shape)) EXPECT_EQ(wronglyWound(*m), 0) << int(kind);
    EXPECT_FALSE(shape.solids.empty() && shape.walls.empty()) << int(kind) << " must collide";
  }
}

// Shop windows, signs and the entrance go on the street faces, before the facade's windows,
// which are all that is left of them far away.
TEST(BuildingShapes, ShopfrontsFaceTheStreetOnly) {
  const Building b = office(BuildingKind::Office, 35);
  const BuildingShape shape = buildingShape(b, {kKerbTopM, kFaceSouth, 0}, 3, 24);
  const auto signs = verticesOf(shape.signs);
  ASSERT_FALSE(signs.empty());
  for (const dd::Vertex& v : signs) {
    EXPECT_LT(v.position.z, b.footprint.min.y) << "signs hang on the south face";
    EXPECT_LT(v.normal.z, -0.99f);
    EXPECT_GE(v.uv.y, 0.0f);
    EXPECT_LE(v.uv.y, 1.0f);
  }
  // The shopfront stands before the south face's windows; the north face has none.
  size_t south = 0, north = 0;
  for (const dd::Vertex& v : verticesOf(shape.detail)) {
    if (v.position.y > kKerbTopM + kShopStoreyM + 0.01f) continue;
    south += v.normal.z < -0.99f && v.position.z < b.footprint.min.y;
    north += v.normal.z > 0.99f && v.position.z > b.footprint.max.y;
  }
  EXPECT_GT(south, 40u);
  EXPECT_EQ(north, 4u) << "the base course only";

  // A garage door's face stays plain.
  const BuildingShape withDoor = buildingShape(b, {kKerbTopM, kFaceSouth, kFaceSouth}, 3, 24);
  EXPECT_TRUE(verticesOf(withDoor.signs).empty());
}

// A tall tower steps back twice: its top is narrower than its foot, and each tier collides.
TEST(BuildingShapes, TowersStepBackAsTheyRise) {
  const Building b = office(BuildingKind::Tower, 140);
  const BuildingShape shape = buildingShape(b, {kKerbTopM, 0, 0}, 11, 24);
  float topSpan = 0, footSpan = 0;
  for (const dd::Vertex& v : verticesOf(shape.facade)) {
    if (v.position.y > kKerbTopM + 139) topSpan = std::max(topSpan, v.position.x);
    if (v.position.y < kKerbTopM + 10) footSpan = std::max(footSpan, v.position.x);
  }
  EXPECT_FLOAT_EQ(footSpan, b.footprint.max.x);
  EXPECT_LT(topSpan, b.footprint.max.x - 4);
  EXPECT_EQ(shape.solids.size(), 3u);
  EXPECT_LT(shape.solids[0].second.y, kKerbTopM + 139) << "no wall in the air over the first terrace";
  EXPECT_FALSE(shape.props.empty()) << "a mast on the top";
}

// The centre has all four kinds of landmark, every district at least one, each on a block of
// its own with nothing else built on it.
TEST(BuildingShapes, LandmarksStandOnBlocksOfTheirOwn) {
  const CityData& city = *sharedCity(1).data;
  std::map<DistrictKind, std::set<BuildingKind>> byDistrict;
  for (const Building& b : city.buildings) {
    if (int(b.kind) < int(BuildingKind::GlassTower)) continue;
    const glm::vec2 c = b.footprint.centre();
    const auto block = std::find_if(city.blocks.begin(), city.blocks.end(),
                                    [&](const Block& blk) { return blk.area.contains(c); });
    ASSERT_NE(block, city.blocks.end());
    EXPECT_TRUE(block->area.contains(b.footprint.min) && block->area.contains(b.footprint.max));
    for (const Building& other : city.buildings) {
      if (&other == &b || other.baseY > 0) continue;
      EXPECT_FALSE(block->area.contains(other.footprint.centre()));
    }
    byDistrict[city.districts[size_t(block->district)].kind].insert(b.kind);
  }
  EXPECT_EQ(byDistrict[DistrictKind::Centre],
            (std::set{BuildingKind::GlassTower, BuildingKind::Station, BuildingKind::Stadium, BuildingKind::Church}));
  for (DistrictKind d : {DistrictKind::Port, DistrictKind::Industrial, DistrictKind::Suburb})
    EXPECT_FALSE(byDistrict[d].empty()) << int(d);
}

// Each row of the sign texture carries its name: letters in another colour than the board,
// and the languages' rows differ where their names do.
TEST(CitySigns, EveryRowIsLetteredInEachLanguage) {
  bool lettered = false;
  const auto english = shopSignTexture(dd::kLanguageEnglish, &lettered);
  if (!lettered) GTEST_SKIP() << "no font on this machine";
  const auto russian = shopSignTexture(dd::kLanguageRussian);
  ASSERT_EQ(english->height % int(shopSignKeys().size()), 0);
  const int rowPx = english->height / int(shopSignKeys().size());
  for (size_t row = 0; row < shopSignKeys().size(); ++row) {
    ASSERT_TRUE(dd::hasText(shopSignKeys()[row]));
    std::set<uint32_t> colours;
    size_t differ = 0;
    for (int y = int(row) * rowPx; y < int(row + 1) * rowPx; ++y)
      for (int x = 0; x < english->width; ++x) {
        const size_t i = (size_t(y) * size_t(english->width) + size_t(x)) * 4;
        colours.insert(uint32_t(english->rgba[i]) << 16 | uint32_t(english->rgba[i + 1]) << 8 | english->rgba[i + 2]);
        differ += english->rgba[i] != russian->rgba[i];
      }
    EXPECT_GT(colours.size(), 3u) << shopSignKeys()[row];
    EXPECT_GT(differ, 20u) << shopSignKeys()[row];
  }
}
