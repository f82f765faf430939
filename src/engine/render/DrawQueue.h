#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace dd {

class Material;
class MeshRenderer;

// The six planes of a view volume, for culling world-space boxes.
struct Frustum {
  glm::vec4 planes[6];  // inside where dot(plane.xyz, p) + plane.w >= 0
  static Frustum fromViewProjection(const glm::mat4& viewProj);
  bool intersects(const glm::vec3& boundsMin, const glm::vec3& boundsMax) const;
};

// A box around a mesh's bounds under a transform.
void transformBounds(const glm::vec3& localMin, const glm::vec3& localMax, const glm::mat4& m,
                     glm::vec3& worldMin, glm::vec3& worldMax);

// One draw: a mesh slot with a material, repeated for a run of instance matrices.
struct DrawBatch {
  std::shared_ptr<Mesh> mesh;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  const Material* material = nullptr;  // null: the default white surface
  bool receiveShadows = true;
  float distance = 0;  // to the nearest instance, for ordering
  glm::vec3 boundsMin{0}, boundsMax{0};  // world box around every instance
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
};

struct DrawQueue {
  std::vector<DrawBatch> opaque;       // grouped, nearest first
  // The shadow pass with a caster cache: opaque holds what the cached map already holds;
  // these are the casters still long enough to join it and those that move.
  std::vector<DrawBatch> settled, moving;
  std::vector<DrawBatch> transparent;  // farthest first
  std::vector<glm::mat4> instances;
  int visibleRenderers = 0;
  int culledRenderers = 0;
  void clear();
};

// The sun's cached shadow map and what it holds. A caster still for kStillFrames frames is
// drawn into the cached map when it is next drawn, and kept there; the rest are drawn every
// frame on top of a copy of it (the player's car, traffic, a prop knocked over).
struct CasterCache {
  static constexpr int64_t kStillFrames = 30;
  int64_t frame = 0;        // this frame's number
  uint64_t generation = 0;  // of the cached map; the renderers it holds carry it
  int held = 0;             // how many renderers the cached map holds
  // Found while queueing: the cached map no longer matches, as a caster it holds moved,
  // changed its mesh or left.
  bool stale = false;
  std::vector<MeshRenderer*> still;  // every still caster, held or not: what a redraw holds

  // Marks the still renderers as held by a newly drawn map.
  void holdStill();
};

struct ViewSetup {
  glm::mat4 viewProj{1};
  glm::vec3 eye{0};       // distances and level of detail are measured from here
  uint32_t cullingMask = 0xffffffffu;
  bool shadowCasters = false;  // the shadow pass: casters only, whole meshes, no materials
  float lodDistance = -1;      // >= 0: level of detail as if every renderer were this far
  CasterCache* casterCache = nullptr;  // the shadow pass: sorts casters by whether they move
};

// The level-of-detail distance of a flat (orthographic) view of the given half height: it
// picks detail by how much it shows, as a perspective view showing as much would from
// lodPerSize half heights away, but never as if beyond its own far clip, since nothing it
// draws is farther than that (a map zoomed out at speed keeps its roads).
float flatViewLodDistance(float orthographicSize, float farClip, float lodPerSize);

// The frame's renderers with what every view culls by, gathered once a frame: a city holds
// thousands that only their distance leaves out, and each view (the sun's, a map's, the
// player's) would otherwise look each one up again.
struct SceneRenderers {
  struct Entry {
    MeshRenderer* renderer;
    const std::shared_ptr<Mesh>* mesh;
    const glm::mat4* model;
    glm::vec3 lo, hi;  // world box
    float lodMin, lodMax;
    uint32_t layerBit;
    bool castShadows;
  };
  std::vector<Entry> entries;
  // Valid while no renderer, mesh or transform changes (the frame's drawing).
  void gather(const std::vector<MeshRenderer*>& renderers);
};

// Culls the renderers against the view and groups what is left into instanced batches:
// renderers that share a mesh and material become one draw.
void buildDrawQueue(const SceneRenderers& scene, const ViewSetup& view, DrawQueue& queue);
// The same for one view alone.
void buildDrawQueue(const std::vector<MeshRenderer*>& renderers, const ViewSetup& view,
                    DrawQueue& queue);

}  // namespace dd
