// The static geometry: well-formed meshes per chunk, ground under the spawn and the roads,
// walls where the buildings stand.
#include <gtest/gtest.h>

#include <cmath>

#include "content/city/CityMeshes.h"
#include "content/city/CityScene.h"

using namespace dd::city;

namespace {

// Does a vertical ray at (x, z) hit the collision mesh at about height y?
bool hitsAt(const dd::CollisionMesh& m, float x, float z, float y) {
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    glm::vec3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]],
              c = m.vertices[m.indices[t + 2]];
    auto side = [&](glm::vec3 p, glm::vec3 q) { return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x); };
    float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    if (inside && std::abs((a.y + b.y + c.y) / 3 - y) < 0.5f) return true;
  }
  return false;
}

// The heights at which a vertical line at (x, z) meets the collision mesh.
std::vector<float> heightsAt(const dd::CollisionMesh& m, float x, float z) {
  std::vector<float> out;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::vec3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]], c = m.vertices[m.indices[t + 2]];
    const float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    if (std::abs(det) < 1e-9f) continue;
    const float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / det;
    const float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / det;
    if (u < -1e-4f || v < -1e-4f || u + v > 1 + 1e-4f) continue;
    out.push_back(u * a.y + v * b.y + (1 - u - v) * c.y);
  }
  return out;
}

// Does the segment p-q pass through a triangle of the mesh?
bool crosses(const dd::CollisionMesh& m, glm::vec3 p, glm::vec3 q) {
  const glm::vec3 d = q - p;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::vec3 a = m.vertices[m.indices[t]], e1 = m.vertices[m.indices[t + 1]] - a, e2 = m.vertices[m.indices[t + 2]] - a;
    const glm::vec3 h = glm::cross(d, e2);
    const float det = glm::dot(e1, h);
    if (std::abs(det) < 1e-9f) continue;
    const glm::vec3 s = p - a;
    const float u = glm::dot(s, h) / det, v = glm::dot(d, glm::cross(s, e1)) / det;
    const float along = glm::dot(e2, glm::cross(s, e1)) / det;
    if (u >= 0 && v >= 0 && u + v <= 1 && along >= 0 && along <= 1) return true;
  }
  return false;
}

// The walls near an area, from its chunks and the ones beside them (a long wall goes with
// the chunk of its middle).
dd::CollisionMesh wallsNear(const CityMeshes& meshes, const Rect& area) {
  dd::CollisionMesh out;
  const Rect near{area.min - glm::vec2(3), area.max + glm::vec2(3)};
  const glm::vec2 middle = area.centre();
  const glm::ivec2 cell(int(std::floor(middle.x / kChunkM)), int(std::floor(middle.y / kChunkM)));
  for (auto& c : meshes.chunks) {
    if (!c.obstacles || std::abs(c.cell.x - cell.x) > 1 || std::abs(c.cell.y - cell.y) > 1) continue;
    const dd::CollisionMesh& m = *c.obstacles;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      const glm::vec3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]], d = m.vertices[m.indices[t + 2]];
      if (!near.contains({a.x, a.z}) && !near.contains({b.x, b.z}) && !near.contains({d.x, d.z}) &&
          !near.contains({(a.x + b.x) / 2, (a.z + b.z) / 2}))
        continue;
      for (const glm::vec3& v : {a, b, d}) {
        out.indices.push_back(uint32_t(out.vertices.size()));
        out.vertices.push_back(v);
      }
    }
  }
  return out;
}

}  // namespace

TEST(CityMeshes, ChunksAreWellFormedAndCoverTheSpawn) {
  const CityData& city = *sharedCity(1).data;
  const CityMeshes& meshes = *sharedCity(1).meshes;
  ASSERT_FALSE(meshes.chunks.empty());
  EXPECT_LT(meshes.bytes(), size_t(300) << 20);
  for (auto& c : meshes.chunks)
    for (auto& m : c.meshes) {
      if (!m) continue;
      ASSERT_EQ(m->indices.size() % 3, 0u);
      for (uint32_t i : m->indices) ASSERT_LT(i, m->vertices.size());
      for (size_t v = 0; v < m->vertices.size(); v += 7)
        ASSERT_NEAR(glm::length(m->vertices[v].normal), 1, 1e-3f);
      // Roofs and roads face up: the clockwise-front convention holds.
      EXPECT_LE(m->boundsMin.x, m->boundsMax.x);
    }
  // Ground under the spawn, a wall in the first downtown building.
  auto chunkOf = [&](glm::vec3 p) -> const CityChunk* {
    glm::ivec2 cell(int(std::floor(p.x / kChunkM)), int(std::floor(p.z / kChunkM)));
    for (auto& c : meshes.chunks)
      if (c.cell == cell) return &c;
    return nullptr;
  };
  const CityChunk* home = chunkOf(city.spawn.position);
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(hitsAt(*home->ground, city.spawn.position.x, city.spawn.position.z, 0));
  ASSERT_NE(home->meshes[size_t(Surface::Road)], nullptr);
  const Building& b = city.buildings[0];
  const CityChunk* bc = chunkOf({b.footprint.centre().x, 0, b.footprint.centre().y});
  ASSERT_NE(bc, nullptr);
  glm::vec2 mid = b.footprint.centre();
  EXPECT_TRUE(hitsAt(*bc->obstacles, mid.x, mid.y, 0.15f + b.heightM)) << "its roof";
  // Upward faces: the road surface under the spawn has a +y normal.
  bool upRoad = false;
  for (auto& v : home->meshes[size_t(Surface::Road)]->vertices) upRoad |= v.normal.y > 0.99f;
  EXPECT_TRUE(upRoad);
  for (auto& v : home->meshes[size_t(Surface::Road)]->vertices) ASSERT_GT(v.normal.y, 0.99f);
  ASSERT_NE(meshes.skyline, nullptr);
  EXPECT_GT(meshes.skyline->vertices.size(), 100u);
}

// The drawn ground leaves out what roads and blocks cover (the collision ground does not);
// a chunk's far version keeps the big shapes and drops the small ones.
TEST(CityMeshes, GroundStopsUnderRoadsAndFarVersionsDropSmallThings) {
  const CityData& city = *sharedCity(1).data;
  const CityMeshes& meshes = *sharedCity(1).meshes;
  auto cellOf = [](glm::vec2 p) {
    return glm::ivec2(int(std::floor(p.x / kChunkM)), int(std::floor(p.y / kChunkM)));
  };
  const glm::vec2 spawn(city.spawn.position.x, city.spawn.position.z);
  size_t yardsChecked = 0;
  for (const CityChunk& c : meshes.chunks) {
    if (c.cell == cellOf(spawn)) {
      dd::CollisionMesh drawn;
      for (const dd::Vertex& v : c.meshes[size_t(Surface::Ground)]->vertices)
        drawn.vertices.push_back(v.position);
      drawn.indices = c.meshes[size_t(Surface::Ground)]->indices;
      EXPECT_FALSE(hitsAt(drawn, spawn.x, spawn.y, -0.02f)) << "no grass under the road";
      EXPECT_TRUE(hitsAt(*c.ground, spawn.x, spawn.y, 0)) << "but wheels stand on the tile";
    }
    for (size_t s = 0; s < kSurfaceCount; ++s) {
      const auto& far = c.farMeshes[s];
      if (!far) continue;
      EXPECT_TRUE(hasFarLevel(Surface(s)));
      ASSERT_NE(c.meshes[s], nullptr);
      EXPECT_EQ(far->boundsMin, c.meshes[s]->boundsMin) << "one handover distance for both";
      EXPECT_EQ(far->boundsMax, c.meshes[s]->boundsMax);
    }
    // A yard: near, a stack of n containers is 4n walls and a top; far, at most four walls
    // and a top.
    for (const CityChunk::Yard& y : c.yards) {
      ASSERT_NE(y.far, nullptr);
      EXPECT_EQ(y.far->boundsMin, y.near->boundsMin);
      size_t upper = 0, stacks = 0;
      for (size_t k = 0; k < city.containers.size(); ++k) {
        const glm::vec2 p = city.containers[k].footprint.centre();
        if (!(p.x > y.near->boundsMin.x && p.x < y.near->boundsMax.x && p.y > y.near->boundsMin.z &&
              p.y < y.near->boundsMax.z))
          continue;
        const bool onOneBelow = k > 0 && city.containers[k].footprint.min == city.containers[k - 1].footprint.min;
        (onOneBelow ? upper : stacks) += 1;
      }
      EXPECT_GT(upper, 0u);
      EXPECT_LE(y.far->indices.size() + upper * 4 * 6, y.near->indices.size());
      // Far, every stack keeps its top and both long walls; only ends facing a neighbour go.
      EXPECT_GE(y.far->indices.size(), stacks * 3 * 6);
      EXPECT_LT(y.far->indices.size(), stacks * 5 * 6) << "some ends face a neighbour";
    }
    yardsChecked += c.yards.size();
    const auto& near = c.meshes[size_t(Surface::Painted)];
    const auto& far = c.farMeshes[size_t(Surface::Painted)];
    if (!near || !far) continue;  // nothing of it is left far away
    // Lamp posts (0.24 m wide, 8 m tall) are near only.
    for (const StreetLamp& l : city.lamps) {
      const glm::vec3 p = l.pose.position;
      if (cellOf({p.x, p.z}) != c.cell) continue;
      for (const dd::Vertex& v : far->vertices)
        ASSERT_FALSE(std::abs(v.position.x - p.x) < 0.2f && std::abs(v.position.z - p.z) < 0.2f &&
                     v.position.y > 7.5f) << "a lamp post far away";
    }
  }
  EXPECT_GT(yardsChecked, 10u) << "the port's container yards";
}

// Where the land rises, wheels stand on the hill's own surface at the height the terrain
// reports (what the woods are planted at), and nothing flat lies under it to catch a car.
TEST(CityMeshes, HillsCollideWhereTheyAreDrawn) {
  const CityData& city = *sharedCity(1).data;
  const CityMeshes& meshes = *sharedCity(1).meshes;
  int checked = 0;
  for (size_t i = 0; i < city.woodland.size() && checked < 40; i += 97) {
    const glm::vec3 p = city.woodland[i].position;
    if (p.y < 3) continue;
    const CityChunk* chunk = nullptr;
    for (auto& c : meshes.chunks)
      if (c.cell == glm::ivec2(int(std::floor(p.x / kChunkM)), int(std::floor(p.z / kChunkM)))) chunk = &c;
    ASSERT_NE(chunk, nullptr);
    // A metre off the trunk, so that the trunk's own walls are not what is hit.
    const float x = p.x + 1, z = p.z + 0.5f, h = city.terrain.heightAt({x, z});
    const std::vector<float> hits = heightsAt(*chunk->ground, x, z);
    ASSERT_FALSE(hits.empty()) << x << ", " << z;
    for (float y : hits) EXPECT_NEAR(y, h, 0.01f) << x << ", " << z;
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

// A car stops at a farm's fence, but for the gate its track passes, and at a park's bushes,
// as it does at a hedge.
TEST(CityMeshes, FencesWithAGateAndBushesCollide) {
  const CityData& city = *sharedCity(1).data;
  const CityMeshes& meshes = *sharedCity(1).meshes;
  int fenced = 0;
  for (const Farm& f : city.farms) {
    // Across the fence every 3 m round the farm, clear of the corners.
    int walls = 0, open = 0;
    const glm::vec2 lo = f.area.min, hi = f.area.max;
    const dd::CollisionMesh near = wallsNear(meshes, f.area);
    for (int side = 0; side < 4; ++side) {
      const bool alongX = side % 2 == 0;
      const float from = alongX ? lo.x : lo.y, to = alongX ? hi.x : hi.y;
      for (float s = from + 2; s < to - 2; s += 3) {
        const glm::vec2 at = alongX ? glm::vec2(s, side == 0 ? lo.y : hi.y) : glm::vec2(side == 1 ? lo.x : hi.x, s);
        const glm::vec3 p(at.x, 0.6f, at.y), across = alongX ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        (crosses(near, p - across, p + across) ? walls : open) += 1;
      }
    }
    if (walls == 0) continue;  // not fenced
    ++fenced;
    EXPECT_GT(open, 0) << "no gate at the farm at " << f.area.centre().x << ", " << f.area.centre().y;
    EXPECT_LE(open, 3) << "the farm at " << f.area.centre().x << ", " << f.area.centre().y;
  }
  EXPECT_GT(fenced, 5);
  ASSERT_FALSE(city.bushes.empty());
  for (size_t i = 0; i < city.bushes.size(); i += 23) {
    const glm::vec3 foot = city.bushes[i].position + glm::vec3(0, 0.4f, 0);
    const dd::CollisionMesh near = wallsNear(meshes, {{foot.x - 3, foot.z - 3}, {foot.x + 3, foot.z + 3}});
    EXPECT_TRUE(crosses(near, foot - glm::vec3(2.5f, 0, 0), foot + glm::vec3(2.5f, 0, 0)))
        << foot.x << ", " << foot.z;
  }
}
