/*
 * Turns renderers into instanced draw batches for one view. gather() notes the world box and
 * detail range of the renderers worth drawing, buildDrawQueue() drops what the view leaves out and
 * makes items of the rest, and emitBatches() sorts like items together and writes their matrices
 * as runs in one shared array. In a shadow pass with a caster cache, casterGroup() also sorts
 * casters by how long they have been still, refilling the cache's still list and stale flag.
 * holdStill() reads that list, so it has to run after the queue build whose casters it marks.
 */
#include "engine/render/DrawQueue.h"

#include <algorithm>
#include <atomic>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace dd {

Frustum Frustum::fromViewProjection(const glm::mat4& m) {
  Frustum f;
  // glm indexes by column first, so each row is picked out across the four columns.
  const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
  const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
  const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
  const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
  // A point is inside when -w <= x <= w in clip space, and likewise for y and z. The left side, x
  // + w >= 0, is the dot product of the point with r3 + r0. The planes aren't normalised, so the
  // sign of a result counts but its size is no distance.
  f.planes[0] = r3 + r0;
  f.planes[1] = r3 - r0;
  f.planes[2] = r3 + r1;
  f.planes[3] = r3 - r1;
  f.planes[4] = r3 + r2;
  f.planes[5] = r3 - r2;
  return f;
}

bool Frustum::intersects(const glm::vec3& lo, const glm::vec3& hi) const {
  for (const glm::vec4& p : planes) {
    // The corner farthest along the plane's normal.
    glm::vec3 v{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
    // If even that corner is behind the plane, the whole box is. A box outside near a corner of
    // the volume can still pass, which costs a draw but loses nothing visible.
    if (glm::dot(glm::vec3(p), v) + p.w < 0) return false;
  }
  return true;
}

void transformBounds(const glm::vec3& lo, const glm::vec3& hi, const glm::mat4& m,
                     glm::vec3& outMin, glm::vec3& outMax) {
  // Centre and extent: the extent grows by the absolute rotation-scale part.
  const glm::vec3 c = (lo + hi) * 0.5f, e = (hi - lo) * 0.5f;
  const glm::vec3 wc = glm::vec3(m * glm::vec4(c, 1));
  glm::vec3 we(0);
  // A box of half size 1 turned 45 degrees about y gets a half width of 0.71 + 0.71 = 1.41 in x.
  for (int i = 0; i < 3; ++i) we += glm::abs(glm::vec3(m[i])) * e[i];
  outMin = wc - we;
  outMax = wc + we;
}

void DrawQueue::clear() {
  opaque.clear();
  settled.clear();
  moving.clear();
  transparent.clear();
  instances.clear();
  visibleRenderers = culledRenderers = 0;
}

namespace {

// Where an opaque item goes: a shadow pass with a caster cache sorts casters three ways.
enum class Group : uint8_t { Opaque, Settled, Moving };

// One mesh slot of one renderer, before grouping. Slot UINT32_MAX stands for the whole mesh,
// matrix indexes the list built beside the items, and meshRef points at the filter's own shared
// pointer, so ownership is copied once per batch and not per item.
struct Item {
  const Mesh* mesh;
  uint32_t slot;
  const Material* material;
  bool receiveShadows;
  bool transparent;
  Group group;
  float distance;
  glm::vec3 lo, hi;
  uint32_t matrix;
  const std::shared_ptr<Mesh>* meshRef;
};

// A missing material counts as opaque, and an alpha below 0.999 makes a surface transparent
// whatever its shader.
bool isTransparent(const Material* m) {
  return m && (m->shader == Material::Shader::Transparent || m->shader == Material::Shader::Glass ||
               m->color.a < 0.999f);
}

// The material of a mesh slot: the last one stands for slots past the list.
const Material* materialOf(const MeshRenderer& r, uint32_t slot) {
  const size_t n = r.sharedMaterials.size();
  // The empty case is tested first because n - 1 would wrap round at zero.
  return n == 0 ? nullptr : r.sharedMaterials[std::min<size_t>(slot, n - 1)].get();
}

float distanceToBox(const glm::vec3& p, const glm::vec3& lo, const glm::vec3& hi) {
  // On each axis at most one difference is positive, and inside the box none is, giving 0. An eye
  // at x = 12 beside a box from 0 to 10 is 2 away.
  return glm::length(glm::max(glm::max(lo - p, p - hi), glm::vec3(0)));
}

void emitBatches(std::vector<Item>& items, const std::vector<glm::mat4>& matrices,
                 DrawQueue& queue) {
  // Sorting brings items with equal keys next to each other, which the run search below relies on.
  // A field that splits batches has to be in both this key and the loop's test.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return std::tie(a.transparent, a.group, a.material, a.mesh, a.slot, a.receiveShadows) <
           std::tie(b.transparent, b.group, b.material, b.mesh, b.slot, b.receiveShadows);
  });
  for (size_t i = 0; i < items.size();) {
    size_t j = i;
    const Item& first = items[i];
    DrawBatch batch;
    batch.mesh = *first.meshRef;
    batch.material = first.material;
    batch.receiveShadows = first.receiveShadows;
    batch.distance = first.distance;
    batch.boundsMin = first.lo;
    batch.boundsMax = first.hi;
    // Taken before the run's matrices are pushed, so it points at the first of them.
    batch.firstInstance = static_cast<uint32_t>(queue.instances.size());
    while (j < items.size() && items[j].mesh == first.mesh && items[j].slot == first.slot &&
           items[j].material == first.material && items[j].transparent == first.transparent &&
           items[j].group == first.group && items[j].receiveShadows == first.receiveShadows) {
      queue.instances.push_back(matrices[items[j].matrix]);
      batch.distance = std::min(batch.distance, items[j].distance);
      batch.boundsMin = glm::min(batch.boundsMin, items[j].lo);
      batch.boundsMax = glm::max(batch.boundsMax, items[j].hi);
      ++j;
    }
    batch.instanceCount = static_cast<uint32_t>(j - i);
    const Mesh& mesh = *first.mesh;
    // The whole-mesh marker has to be caught here, before the slot is used as an index into
    // subMeshes.
    if (mesh.subMeshes.empty() || first.slot == UINT32_MAX) {
      batch.firstIndex = 0;
      batch.indexCount = static_cast<uint32_t>(mesh.indexCount());
    } else {
      batch.firstIndex = mesh.subMeshes[first.slot].firstIndex;
      batch.indexCount = mesh.subMeshes[first.slot].indexCount;
    }
    std::vector<DrawBatch>& into = first.transparent             ? queue.transparent
                                   : first.group == Group::Settled ? queue.settled
                                   : first.group == Group::Moving  ? queue.moving
                                                                   : queue.opaque;
    into.push_back(std::move(batch));
    i = j;
  }
  // Batches can be reordered freely now, since each carries its own firstInstance and the matrices
  // stay where they are.
  const auto nearestFirst = [](const DrawBatch& a, const DrawBatch& b) { return a.distance < b.distance; };
  for (auto* list : {&queue.opaque, &queue.settled, &queue.moving})
    std::sort(list->begin(), list->end(), nearestFirst);
  std::sort(queue.transparent.begin(), queue.transparent.end(),
            [](const DrawBatch& a, const DrawBatch& b) { return a.distance > b.distance; });
}

// Notes the renderer's moves and says which of the cache's groups it belongs to this frame.
Group casterGroup(MeshRenderer& r, const Mesh& mesh, CasterCache& cache, int& heldSeen) {
  MeshRenderer::ShadowNotes& n = r.shadowNotes;
  const uint64_t version = r.gameObject().transform().version();
  if (!n.seen) {
    // First sight is not a move: a city loaded this frame goes straight into the map.
    n.seen = true;
    n.transformVersion = version;
    // Backdated so the stillness test below passes at once: first seen in frame 100, it is noted
    // as moved in frame 70.
    n.movedFrame = cache.frame - CasterCache::kStillFrames;
  } else if (n.transformVersion != version) {
    n.transformVersion = version;
    n.movedFrame = cache.frame;
  }
  // A caster that moves in frame 100 is moving up to frame 129 and still from 130.
  const bool still = cache.frame - n.movedFrame >= CasterCache::kStillFrames;
  // Generation 0 means no map has been marked yet, so nothing can count as held.
  const bool held = cache.generation != 0 && n.heldBy == cache.generation;
  if (held) {
    if (still && n.heldMesh == &mesh && n.heldMeshRevision == mesh.revision)
      ++heldSeen;
    else
      cache.stale = true;
  }
  if (!still) return Group::Moving;
  cache.still.push_back(&r);
  // A held caster whose mesh changed still lands in Opaque; the stale flag is what tells that the
  // cached map no longer shows it correctly.
  return held ? Group::Opaque : Group::Settled;
}

}  // namespace

void CasterCache::holdStill() {
  // Unique over the process, so notes left by another renderer never match.
  static std::atomic<uint64_t> lastGeneration{0};
  // Counting starts at 1, leaving 0 for no map. The new number also drops every earlier mark at
  // once, as renderers missing from the still list keep an old one.
  generation = ++lastGeneration;
  for (MeshRenderer* r : still) {
    // Dereferenced unchecked: the list comes from entries that gather() found to have a filter and
    // a mesh, and these must still be there.
    const Mesh& mesh = *r->gameObject().get<MeshFilter>()->mesh;
    r->shadowNotes.heldBy = generation;
    r->shadowNotes.heldMesh = &mesh;
    r->shadowNotes.heldMeshRevision = mesh.revision;
  }
  held = static_cast<int>(still.size());
  stale = false;
}

float flatViewLodDistance(float orthographicSize, float farClip, float lodPerSize) {
  // With lodPerSize 4 and a far clip of 1000, a half height of 50 gives 200, while 400 would give
  // 1600 and is capped at 1000.
  return std::min(orthographicSize * lodPerSize, farClip);
}

void SceneRenderers::gather(const std::vector<MeshRenderer*>& renderers) {
  entries.clear();
  entries.reserve(renderers.size());
  for (MeshRenderer* r : renderers) {
    if (!r->isActiveAndEnabled()) continue;
    const GameObject& o = r->gameObject();
    const auto* filter = o.get<MeshFilter>();
    // Later steps dereference the mesh without checking, so renderers with nothing to draw stop
    // here.
    if (!filter || !filter->mesh || filter->mesh->indexCount() == 0) continue;
    const Mesh& mesh = *filter->mesh;
    const glm::mat4& model = o.transform().localToWorld();
    // The mask keeps the shift below 32, past which it would be undefined; layer 33 therefore
    // shares a bit with layer 1.
    Entry e{r, &filter->mesh, &model, {}, {}, r->lodMinDistance, r->lodMaxDistance,
            1u << (o.layer() & 31), r->castShadows};
    transformBounds(mesh.boundsMin, mesh.boundsMax, model, e.lo, e.hi);
    entries.push_back(e);
  }
}

void buildDrawQueue(const std::vector<MeshRenderer*>& renderers, const ViewSetup& view,
                    DrawQueue& queue) {
  SceneRenderers scene;
  scene.gather(renderers);
  buildDrawQueue(scene, view, queue);
}

void buildDrawQueue(const SceneRenderers& scene, const ViewSetup& view, DrawQueue& queue) {
  queue.clear();
  const Frustum frustum = Frustum::fromViewProjection(view.viewProj);
  std::vector<Item> items;
  std::vector<glm::mat4> matrices;
  // Outside the shadow pass a cache in the view is ignored and left untouched.
  CasterCache* cache = view.shadowCasters ? view.casterCache : nullptr;
  int heldSeen = 0;
  if (cache) {
    cache->stale = false;
    cache->still.clear();
  }
  for (const SceneRenderers::Entry& e : scene.entries) {
    if (view.shadowCasters && !e.castShadows) continue;
    if (!(view.cullingMask & e.layerBit)) continue;
    const float distance = distanceToBox(view.eye, e.lo, e.hi);
    // The override affects only the choice of detail; batches are still ordered by the true
    // distance.
    const float lod = view.lodDistance >= 0 ? view.lodDistance : distance;
    // The upper end is excluded, so of two levels meeting at 50 just the farther one is drawn at
    // exactly 50.
    if (lod < e.lodMin || lod >= e.lodMax) continue;
    if (!frustum.intersects(e.lo, e.hi)) {
      ++queue.culledRenderers;
      continue;
    }
    ++queue.visibleRenderers;
    MeshRenderer* r = e.renderer;
    const Mesh& mesh = **e.mesh;
    // One matrix per renderer, shared by the items of all its slots.
    const auto matrix = static_cast<uint32_t>(matrices.size());
    matrices.push_back(*e.model);
    if (view.shadowCasters) {
      // Reached only by casters that passed the tests above, so a held one that is now culled goes
      // uncounted in heldSeen and makes the cache stale.
      const Group group = cache ? casterGroup(*r, mesh, *cache, heldSeen) : Group::Opaque;
      // Glass and see-through surfaces cast no shadow; one draw covers every other slot.
      bool anyTransparent = false;
      for (const auto& m : r->sharedMaterials) anyTransparent |= isTransparent(m.get());
      if (!anyTransparent) {
        // With no material in the key, casters of the same mesh join one batch however they are
        // painted.
        items.push_back({&mesh, UINT32_MAX, nullptr, false, false, group, distance, e.lo, e.hi, matrix, e.mesh});
        continue;
      }
      for (uint32_t s = 0; s < mesh.slotCount(); ++s)
        if (!isTransparent(materialOf(*r, s)))
          items.push_back({&mesh, s, nullptr, false, false, group, distance, e.lo, e.hi, matrix, e.mesh});
      continue;
    }
    for (uint32_t s = 0; s < mesh.slotCount(); ++s) {
      const Material* m = materialOf(*r, s);
      items.push_back({&mesh, s, m, r->receiveShadows, isTransparent(m), Group::Opaque, distance, e.lo, e.hi,
                       matrix, e.mesh});
    }
  }
  // A renderer the cached map holds that was not queued has gone (disabled or destroyed).
  if (cache && heldSeen != cache->held) cache->stale = true;
  emitBatches(items, matrices, queue);
}

}  // namespace dd

