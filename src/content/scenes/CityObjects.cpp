#include "content/scenes/CityObjects.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"

namespace dd {

namespace {

// The city's static ground and walls: triggers never sense them (a sensing volume over a
// city block would test thousands of triangles every physics step).
constexpr int kCityLayer = 13;

MaterialPtr surfaceMaterial(city::Surface s) {
  auto m = std::make_shared<Material>();
  using S = city::Surface;
  struct Look { const char* name; glm::vec3 rgb; float smooth; Material::Shader shader; };
  static const Look looks[city::kSurfaceCount] = {
      {"ground", {0.3f, 0.42f, 0.22f}, 0.05f, Material::Shader::Lit},
      {"road", {0.2f, 0.2f, 0.22f}, 0.3f, Material::Shader::Lit},
      {"marking white", {0.9f, 0.9f, 0.86f}, 0.2f, Material::Shader::Lit},
      {"marking yellow", {0.95f, 0.75f, 0.15f}, 0.2f, Material::Shader::Lit},
      {"concrete", {0.62f, 0.6f, 0.57f}, 0.1f, Material::Shader::Lit},
      {"facade", {0.75f, 0.72f, 0.68f}, 0.2f, Material::Shader::Lit},
      {"painted", {1, 1, 1}, 0.25f, Material::Shader::Lit},
      {"glow", {1, 0.92f, 0.7f}, 0, Material::Shader::Unlit},
      {"water", {0.2f, 0.35f, 0.45f}, 0.8f, Material::Shader::Water},
  };
  const Look& l = looks[size_t(s)];
  m->name = l.name;
  m->color = glm::vec4(l.rgb, 1);
  m->smoothness = l.smooth;
  m->shader = l.shader;
  if (s == S::Glow) m->emission = l.rgb;
  return m;
}

}  // namespace

void buildCityObjects(Engine& e, const city::CityMeshes& meshes, bool solid) {
  if (auto* physics = solid ? e.system<PhysicsWorld>() : nullptr)
    for (int sensing : {layers::kTrigger, layers::kIgnoreRaycast}) physics->setLayersCollide(kCityLayer, sensing, false);
  GameObject& root = e.create("City");
  std::array<MaterialPtr, city::kSurfaceCount> materials;
  for (size_t s = 0; s < city::kSurfaceCount; ++s) materials[s] = surfaceMaterial(city::Surface(s));
  for (const city::CityChunk& chunk : meshes.chunks) {
    GameObject& c = e.create("Chunk", &root);
    for (size_t s = 0; s < city::kSurfaceCount; ++s) {
      if (!chunk.meshes[s]) continue;
      GameObject& part = e.create(materials[s]->name, &c);
      part.add<MeshFilter>().mesh = chunk.meshes[s];
      part.add<MeshRenderer>().sharedMaterials = {materials[s]};
    }
    if (!solid) continue;
    if (chunk.ground && !chunk.ground->indices.empty()) {
      GameObject& g = e.create("ChunkGround", &c);
      g.setLayer(kCityLayer);
      g.add<MeshCollider>().mesh = chunk.ground;
    }
    if (chunk.obstacles && !chunk.obstacles->indices.empty()) {
      GameObject& o = e.create("ChunkObstacles", &c);
      o.setTag("mapCollision");
      o.setLayer(kCityLayer);
      o.add<MeshCollider>().mesh = chunk.obstacles;
    }
  }
}

}  // namespace dd
