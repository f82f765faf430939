// The top-down map: it shows the network and is written as a PNG for people to look at.
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "content/city/CityMap.h"
#include "content/city/CityScene.h"

using namespace dd::city;

TEST(CityMap, ShowsRoadsWaterAndTheFixedPlacesAndWritesAPng) {
  const CityData& city = *sharedCity(1).data;
  CityMapImage map = drawCityMap(city, 1600);
  ASSERT_EQ(map.rgba.size(), size_t(map.width * map.height) * 4);
  auto pixel = [&](glm::vec2 w) {
    int x = int((w.x - map.world.min.x) / map.world.size().x * float(map.width));
    int y = int((map.world.max.y - w.y) / map.world.size().y * float(map.height));
    const uint8_t* p = &map.rgba[size_t(y * map.width + x) * 4];
    return glm::ivec3(p[0], p[1], p[2]);
  };
  glm::ivec3 sea = pixel({map.world.min.x + 50, 0});
  EXPECT_GT(sea.b, sea.r + 40) << "the sea is blue";
  glm::ivec3 spawn = pixel({city.spawn.position.x, city.spawn.position.z});
  EXPECT_GT(spawn.b, 200);  // the spawn marker
  // A point on the west highway, far from any marker, is drawn in the highway's colour.
  const RoadEdge* hw = nullptr;
  for (auto& e : city.roads.edges())
    if (e.kind == RoadKind::Highway && e.lengthM > 2000) hw = &e;
  ASSERT_NE(hw, nullptr);
  glm::vec3 mid = hw->points[hw->points.size() / 2];
  glm::ivec3 road = pixel({mid.x, mid.z});
  EXPECT_GT(road.r, 200);
  EXPECT_LT(road.b, 150);

  std::string path = std::string(DD_BINARY_DIR) + "/city_map.png";
  ASSERT_NE(stbi_write_png(path.c_str(), map.width, map.height, 4, map.rgba.data(),
                           map.width * 4),
            0);
}
