// Mesh builders, static merging and the culled, instanced draw queue.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/gl/GLRenderer.h"

namespace dd {
namespace {

// Every triangle of a closed convex mesh around `centre` winds so that its normal points out,
// agrees with its vertex normals, and the faces enclose the expected volume.
void expectOutwardAndClosed(const Mesh& m, glm::vec3 centre, float volume) {
  double enclosed = 0;
  // The bound i + 2 < size keeps the loop off an incomplete last triangle and lets an empty mesh
  // through without a read; the volume check then fails it.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex& a = m.vertices[m.indices[i]];
    const Vertex& b = m.vertices[m.indices[i + 1]];
    const Vertex& c = m.vertices[m.indices[i + 2]];
    // Left unnormalised, so its length is twice the triangle's area. A sliver gives almost zero,
    // which the small negative tolerance below lets through.
    const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    const glm::vec3 mid = (a.position + b.position + c.position) / 3.0f;
    EXPECT_GE(glm::dot(n, mid - centre), -1e-5f) << "triangle " << i / 3 << " faces inward";
    EXPECT_GE(glm::dot(n, a.normal + b.normal + c.normal), -1e-5f) << "triangle " << i / 3;
    // Signed volume of the tetrahedron from the centre to this triangle. Over a closed surface
    // these add up to the whole volume, while a missing or flipped face makes the sum come out
    // wrong.
    enclosed += glm::dot(a.position - centre, glm::cross(b.position - centre, c.position - centre)) / 6.0;
  }
  // The 2 % covers flat facets: the 64-sided cylinder encloses about 6.273 where the true one has
  // 6.283. It is still tight enough to notice a bevel, since 24 is outside 23.32 ± 0.47.
  EXPECT_NEAR(enclosed, volume, volume * 0.02);
}

TEST(MeshBuilders, ClosedShapesFaceOutward) {
  struct Case {
    const char* name;
    std::function<void(MeshBuilder&)> make;
    float volume;
  };
  // A bevel of width w cuts a prism of w * w / 2 along the twelve edges, and the small last term
  // gives back the overlap at the corners. The 2 x 3 x 4 box has 36 of edge length, so 24 - 0.72 +
  // 0.04 = 23.32.
  const Case cases[] = {
      {"box", [](MeshBuilder& b) { b.box({2, 3, 4}); }, 24},
      {"bevelled box", [](MeshBuilder& b) { b.box({2, 3, 4}, 0.2f); }, 24 - 0.2f * 0.2f * 0.5f * 4 * (2 + 3 + 4) + 0.04f},
      {"cylinder", [](MeshBuilder& b) { b.cylinder(1, 2, 64); }, 3.14159f * 2},
      {"rotated box", [](MeshBuilder& b) {
         b.transform(glm::rotate(glm::mat4(1), 0.7f, glm::vec3(1, 2, 0))).box({1, 1, 1}, 0.1f);
       }, 1 - 0.01f * 0.5f * 12 + 0.002f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshBuilder b;
    c.make(b);
    expectOutwardAndClosed(*b.build(), {0, 0, 0}, c.volume);
  }
}

TEST(MeshBuilders, ExtrusionOfAnLShapeInEitherWinding) {
  // Concave on purpose, with its inner corner at (1, 1), so a cap filled as a simple fan from an
  // arbitrary corner could spill outside the outline.
  std::vector<glm::vec2> ell{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};  // area 6
  for (bool reversed : {false, true}) {
    auto outline = ell;
    if (reversed) std::reverse(outline.begin(), outline.end());
    MeshBuilder b;
    b.extrusion(outline, 2, 1, true);
    auto m = b.build();
    // The outward check needs a centre that sees the inside of every face. In an L that holds only
    // where the two arms meet, x and z from 0 to 1. The volume is area 6 times height 2.
    expectOutwardAndClosed(*m, {0.5f, 1, 0.5f}, 12);
    // The outline's second coordinate becomes z and the extrusion rises along y, hence 4, 2, 3.
    EXPECT_EQ(m->boundsMax, glm::vec3(4, 2, 3));
  }
}

TEST(MeshBuilders, PlaneTilesItsTextureAndFacesUp) {
  MeshBuilder b;
  b.plane({10, 20}, {5, 10}, 2);
  auto m = b.build();
  // Two divisions a side make four quads of two triangles, 24 indices.
  EXPECT_EQ(m->indices.size(), 4u * 6);
  float maxU = 0, maxV = 0;
  for (const Vertex& v : m->vertices) {
    EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    maxU = std::max(maxU, v.uv.x);
    maxV = std::max(maxV, v.uv.y);
  }
  EXPECT_FLOAT_EQ(maxU, 5);
  EXPECT_FLOAT_EQ(maxV, 10);
  const Vertex& a = m->vertices[m->indices[0]];
  const Vertex& b1 = m->vertices[m->indices[1]];
  const Vertex& c = m->vertices[m->indices[2]];
  // Checks the winding itself: correct normals alone would not stop back-face culling from hiding
  // the plane.
  EXPECT_GT(glm::cross(b1.position - a.position, c.position - a.position).y, 0);
}

TEST(MeshBuilders, SlotsAndAppendedMeshesKeepTheirMaterials) {
  MeshBuilder part;
  part.slot(0).box({1, 1, 1});
  part.slot(1).disc(1, 8);
  auto wheel = part.build();
  ASSERT_EQ(wheel->slotCount(), 2u);
  MeshBuilder car;
  car.slot(0).box({2, 1, 4});
  // The appended mesh's slots are counted on from the current one, so wheel slots 0 and 1 land in
  // 1 and 2. The scale of -1 mirrors the part, which reverses its winding unless the builder swaps
  // the index order.
  car.slot(1).transform(glm::scale(glm::mat4(1), {-1, 1, 1})).mesh(*wheel);
  auto m = car.build();
  ASSERT_EQ(m->slotCount(), 3u);
  // A box is 12 triangles, 36 indices; a disc of 8 segments is 8 triangles, 24 indices.
  EXPECT_EQ(m->subMeshes[1].indexCount, 36u);
  EXPECT_EQ(m->subMeshes[2].indexCount, 24u);
  // The mirrored copy still winds outward.
  for (uint32_t i = m->subMeshes[1].firstIndex; i < m->subMeshes[1].firstIndex + 36; i += 3) {
    const Vertex& a = m->vertices[m->indices[i]];
    const Vertex& b = m->vertices[m->indices[i + 1]];
    const Vertex& c = m->vertices[m->indices[i + 2]];
    EXPECT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0);
  }
}

// Gives each test its own engine, and so its own registry of renderers. The cubes share one mesh,
// and the two materials differ only in identity, which is what the batches are told apart by.
struct Scene : ::testing::Test {
  Engine engine;
  std::shared_ptr<Mesh> cube = [] {
    MeshBuilder b;
    b.box({1, 1, 1});
    return b.build("cube");
  }();
  MaterialPtr red = std::make_shared<Material>(), blue = std::make_shared<Material>();

  // The position is set after parenting and is a world position, even under a parent that is
  // itself moved.
  MeshRenderer& place(glm::vec3 at, MaterialPtr m, GameObject* parent = nullptr) {
    GameObject& o = engine.create("cube", parent);
    o.transform().setPosition(at);
    o.add<MeshFilter>().mesh = cube;
    auto& r = o.add<MeshRenderer>();
    r.setSharedMaterial(0, std::move(m));
    return r;
  }
  ViewSetup lookingDownZ() {
    Camera& cam = engine.create("cam").add<Camera>();
    ViewSetup v;
    v.viewProj = cam.projectionMatrix(16.0f / 9) * cam.viewMatrix();
    return v;
  }
  // Builds from whatever the engine has registered so far, so cubes placed earlier in the test
  // count too.
  DrawQueue queue(const ViewSetup& v) {
    DrawQueue q;
    buildDrawQueue(engine.shared<RenderRegistry>().renderers, v, q);
    return q;
  }
};

TEST_F(Scene, RepeatedPropsBecomeOneInstancedDrawAndHiddenOnesAreCulled) {
  for (int i = 0; i < 10; ++i) place({static_cast<float>(i) - 5, 0, 20}, red);
  place({0, 0, 30}, blue);
  place({0, 0, -20}, red);  // behind the camera
  place({500, 0, 20}, red);  // far off to the side
  const DrawQueue q = queue(lookingDownZ());
  // Only the cube behind and the one far to the side go; the other eleven keep an entry in the
  // instance list.
  EXPECT_EQ(q.culledRenderers, 2);
  ASSERT_EQ(q.opaque.size(), 2u);
  EXPECT_EQ(q.opaque[0].instanceCount, 10u) << "nearest first: the ten red cubes";
  EXPECT_EQ(q.opaque[0].material, red.get());
  EXPECT_EQ(q.opaque[1].instanceCount, 1u);
  EXPECT_EQ(q.instances.size(), 11u);
}

TEST_F(Scene, LevelOfDetailPicksByDistance) {
  // Both stand at the same spot, so only their distance ranges decide: at 50 the first is drawn,
  // at 150 the second.
  auto& nearOne = place({0, 0, 50}, red);
  auto& farOne = place({0, 0, 50}, blue);
  nearOne.lodMaxDistance = 100;
  farOne.lodMinDistance = 100;
  const ViewSetup v = lookingDownZ();
  EXPECT_EQ(queue(v).opaque.at(0).material, red.get());
  nearOne.transform().setPosition({0, 0, 150});
  farOne.transform().setPosition({0, 0, 150});
  const DrawQueue q = queue(v);
  ASSERT_EQ(q.opaque.size(), 1u);
  EXPECT_EQ(q.opaque[0].material, blue.get());
}

TEST_F(Scene, TheShadowPassTakesCastersOnlyAndSkipsGlass) {
  place({0, 0, 20}, red);
  place({1, 0, 20}, blue).castShadows = false;
  auto glass = std::make_shared<Material>();
  glass->shader = Material::Shader::Glass;
  place({2, 0, 20}, glass);
  ViewSetup v = lookingDownZ();
  v.shadowCasters = true;
  const DrawQueue q = queue(v);
  ASSERT_EQ(q.opaque.size(), 1u);
  EXPECT_EQ(q.opaque[0].instanceCount, 1u);
  EXPECT_TRUE(q.transparent.empty());
}

TEST_F(Scene, TheCasterCacheKeepsStillCastersAndSortsOutThoseThatMoveOrLeave) {
  MeshRenderer& building = place({0, 0, 20}, red);
  MeshRenderer& car = place({3, 0, 20}, blue);
  ViewSetup v = lookingDownZ();
  v.shadowCasters = true;
  // The view keeps a bare pointer to the cache, which must outlive the queues built with it.
  CasterCache cache;
  v.casterCache = &cache;
  auto frame = [&](int64_t n) {
    // Stillness is measured by this number, not by how often a queue is built, so the test can
    // jump ahead in one call.
    cache.frame = n;
    return queue(v);
  };
  auto count = [](const std::vector<DrawBatch>& batches) {  // casters share one mesh
    uint32_t n = 0;
    for (const DrawBatch& b : batches) n += b.instanceCount;
    return n;
  };
  DrawQueue q = frame(1);
  EXPECT_EQ(count(q.settled), 2u) << "first sight is not a move: a loaded city joins at once";
  // Stands for the map having been redrawn: the settled casters now count as held by it and come
  // back in opaque instead.
  cache.holdStill();
  q = frame(2);
  EXPECT_FALSE(cache.stale);
  EXPECT_EQ(count(q.opaque), 2u) << "both held by the cached map";

  car.transform().setPosition({4, 0, 20});
  q = frame(3);
  EXPECT_TRUE(cache.stale) << "a held caster moved";
  EXPECT_EQ(count(q.moving), 1u);
  cache.holdStill();
  q = frame(4);
  EXPECT_FALSE(cache.stale) << "the redrawn map holds only the building";
  EXPECT_EQ(count(q.opaque), 1u);
  EXPECT_EQ(count(q.moving), 1u) << "the car stays a mover until it has kept still";
  // The car was last seen moving in frame 3. Settling does not make the map stale, as the car can
  // go on being drawn as a mover until a redraw takes it in.
  q = frame(4 + CasterCache::kStillFrames);
  EXPECT_EQ(count(q.settled), 1u) << "still long enough to join at the next redraw";
  EXPECT_FALSE(cache.stale);

  building.setEnabled(false);
  q = frame(5 + CasterCache::kStillFrames);
  EXPECT_TRUE(cache.stale) << "a held caster left";
}

TEST(SunBox, CoversItsRadiusAroundTheEyeAndMovesOnlyInSteps) {
  // Driving 300 m through the box: every point within the radius stays in the sun's map,
  // and the map is redrawn only as the eye crosses a step, not every frame.
  const glm::vec3 sun = glm::normalize(glm::vec3(0.4f, -0.8f, 0.3f));
  constexpr float kRadius = 160;
  int boxes = 0;
  // No real box equals the zero matrix, so the first one is counted as well.
  glm::mat4 last(0);
  for (float d = 0; d <= 300; d += 0.5f) {
    // (0.8, -0.6) has length 1, so d is the distance driven in metres.
    const glm::vec3 eye{2471 + d * 0.8f, 1.5f, -1747 - d * 0.6f};
    const SunBox box = sunBoxAround(eye, sun, kRadius, 1024);
    // An exact comparison: within one step the matrix must come out bit for bit the same, or the
    // map would count as new.
    boxes += box.viewProj != last;
    last = box.viewProj;
    for (int k = 0; k < 16; ++k) {
      // 0.3927 is a sixteenth of a full turn in radians.
      const float a = static_cast<float>(k) * 0.3927f;
      for (float up : {-1.0f, 0.0f, 60.0f, 159.0f}) {
        // Puts the point on the sphere of the radius: at 159 up only about 17.9 remain sideways.
        const float out = std::sqrt(kRadius * kRadius - up * up);
        const glm::vec3 p = eye + glm::vec3(std::cos(a) * out, up, std::sin(a) * out);
        const glm::vec4 c = box.viewProj * glm::vec4(p, 1);
        ASSERT_LE(std::abs(c.x), 1.0f) << "at " << d << " m, direction " << k;
        ASSERT_LE(std::abs(c.y), 1.0f);
        ASSERT_LE(std::abs(c.z), 1.0f);
      }
    }
  }
  // Steps of 160 / 8 = 20 m make 15 over the drive; doubled, plus 2, that allows 32 boxes for 601
  // eye positions.
  EXPECT_LE(boxes, 300 / (kRadius / 8) * 2 + 2) << "the box steps, it does not follow every move";
}

TEST_F(Scene, StaticMergeBakesChunksByMaterialAndDisablesTheOriginals) {
  GameObject& root = engine.create("city");
  root.transform().setPosition({1000, 0, 0});
  std::vector<MeshRenderer*> parts;
  for (int i = 0; i < 6; ++i)
    parts.push_back(&place({1000.0f + static_cast<float>(i) * 30, 0, 0}, i % 2 ? red : blue, &root));
  const auto chunks = combineStatic(engine, root, 100);
  // Offsets 0, 30, 60 and 90 from the root share the first cell, 120 and 150 the second.
  ASSERT_EQ(chunks.size(), 2u) << "x 0..90 and 150 fall in two cells of 100 m";
  size_t triangles = 0;
  for (GameObject* c : chunks) {
    const auto& mesh = *c->get<MeshFilter>()->mesh;
    triangles += mesh.indices.size() / 3;
    EXPECT_EQ(c->get<MeshRenderer>()->sharedMaterials.size(), mesh.slotCount());
  }
  EXPECT_EQ(triangles, 6u * 12);
  // Left enabled, the originals would be drawn a second time on top of the merged chunks.
  for (auto* r : parts) EXPECT_FALSE(r->enabled());
  // The merged copy sits where the originals were, and moves with the root.
  const auto& first = *chunks[0];
  glm::vec3 lo, hi;
  // Bounds are taken to world space first, so the check covers the chunk's transform too: cubes
  // centred at 1000 to 1090 reach half a unit further.
  transformBounds(first.get<MeshFilter>()->mesh->boundsMin, first.get<MeshFilter>()->mesh->boundsMax,
                  first.transform().localToWorld(), lo, hi);
  EXPECT_NEAR(lo.x, 999.5f, 1e-3);
  EXPECT_NEAR(hi.x, 1090.5f, 1e-3);
}

}  // namespace
}  // namespace dd
