/*
 * Bakes many renderers into few meshes in two passes. The first walks the enabled renderers under
 * root, picks a chunk for each by cell, shadow flags and level-of-detail range, and appends its
 * geometry in root space, slot by slot. The second turns each chunk into a child object of root
 * with its own filter and renderer. Source renderers are switched off once they are baked, so
 * nothing is drawn twice.
 */
#include "engine/render/StaticBatcher.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace dd {

namespace {

// What must match for two renderers to share a chunk: the flags and distances belong to a whole
// renderer, so the merged one can hold only a single set of them.
struct ChunkKey {
  int cellX, cellZ;
  bool castShadows, receiveShadows;
  float lodMin, lodMax;
  bool operator<(const ChunkKey& o) const {
    return std::tie(cellX, cellZ, castShadows, receiveShadows, lodMin, lodMax) <
           std::tie(o.cellX, o.cellZ, o.castShadows, o.receiveShadows, o.lodMin, o.lodMax);
  }
};

struct ChunkBuild {
  MeshBuilder builder;
  std::vector<MaterialPtr> materials;
  std::map<const Material*, size_t> slotOf;

  size_t slotFor(const MaterialPtr& m) {
    // emplace leaves an existing entry alone, so a known material keeps its slot and a new one
    // gets the next index. Materials A, B, A give slots 0, 1, 0. The key is the pointer, so equal
    // but separate materials stay apart, and null gets a slot of its own.
    auto [it, added] = slotOf.emplace(m.get(), materials.size());
    if (added) materials.push_back(m);
    return it->second;
  }
};

// One slot of a mesh as a mesh of its own, for appending under another slot.
Mesh subMeshOf(const Mesh& mesh, size_t slot) {
  Mesh part;
  part.vertices = mesh.vertices;
  if (mesh.subMeshes.empty()) {
    part.indices = mesh.indices;
  } else {
    const Mesh::SubMesh& s = mesh.subMeshes[slot];
    part.indices.assign(mesh.indices.begin() + s.firstIndex,
                        mesh.indices.begin() + s.firstIndex + s.indexCount);
  }
  return part;
}

}  // namespace

std::vector<GameObject*> combineStatic(Engine& engine, GameObject& root, float chunkSize) {
  // Vertices are baked relative to root, since the chunk objects are made as its children and take
  // its transform again.
  const glm::mat4 worldToRoot = root.transform().worldToLocal();
  std::map<ChunkKey, ChunkBuild> chunks;
  for (MeshRenderer* r : root.getAllInChildren<MeshRenderer>()) {
    auto* filter = r->gameObject().get<MeshFilter>();
    if (!r->enabled() || !filter || !filter->mesh || filter->mesh->indices.empty()) continue;
    const Mesh& mesh = *filter->mesh;
    const glm::mat4 toRoot = worldToRoot * r->transform().localToWorld();
    // The centre of the bounds decides the cell for the whole renderer, so a mesh that straddles a
    // border is not split and may reach outside its cell.
    const glm::vec3 centre = glm::vec3(toRoot * glm::vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1));
    // floor rather than a plain cast keeps cells equal in size around zero: with chunkSize 100, x
    // = -5 gives cell -1, where a cast would give 0. chunkSize must be above zero.
    ChunkKey key{static_cast<int>(std::floor(centre.x / chunkSize)),
                 static_cast<int>(std::floor(centre.z / chunkSize)), r->castShadows,
                 r->receiveShadows, r->lodMinDistance, r->lodMaxDistance};
    ChunkBuild& chunk = chunks[key];
    chunk.builder.transform(toRoot);
    for (size_t s = 0; s < mesh.slotCount(); ++s) {
      // A mesh with more slots than materials reuses the last one: three slots and two materials
      // give 0, 1, 1. With no materials, sharedMaterial(0) returns null.
      const MaterialPtr& m = r->sharedMaterial(std::min(s, r->sharedMaterials.empty() ? 0 : r->sharedMaterials.size() - 1));
      chunk.builder.slot(chunk.slotFor(m));
      chunk.builder.mesh(mesh.slotCount() == 1 ? mesh : subMeshOf(mesh, s));
    }
    r->setEnabled(false);
  }

  std::vector<GameObject*> made;
  for (auto& [key, chunk] : chunks) {
    const std::string name = root.name() + " chunk " + std::to_string(key.cellX) + "," +
                             std::to_string(key.cellZ);
    GameObject& o = engine.create(name, &root);
    o.add<MeshFilter>().mesh = chunk.builder.build(name);
    auto& renderer = o.add<MeshRenderer>();
    renderer.sharedMaterials = chunk.materials;
    renderer.castShadows = key.castShadows;
    renderer.receiveShadows = key.receiveShadows;
    renderer.lodMinDistance = key.lodMin;
    renderer.lodMaxDistance = key.lodMax;
    made.push_back(&o);
  }
  return made;
}

}  // namespace dd
