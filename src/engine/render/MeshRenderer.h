#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace dd {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

// Draws the MeshFilter's mesh on the same object with one material per slot.
class MeshRenderer : public Component {
 public:
  std::vector<MaterialPtr> sharedMaterials;
  bool castShadows = true;
  bool receiveShadows = true;
  // Drawn only while the camera is at least lodMinDistance and less than lodMaxDistance
  // from the renderer's bounds (level of detail: a near and a far version of a building).
  float lodMinDistance = 0;
  float lodMaxDistance = 1e30f;

  // The shadow pass's notes: when this renderer last moved, and which generation of the
  // sun's cached map holds it (0: none) with the mesh it was drawn with.
  struct ShadowNotes {
    bool seen = false;
    uint64_t transformVersion = 0;
    int64_t movedFrame = 0;
    uint64_t heldBy = 0;
    const Mesh* heldMesh = nullptr;
    uint64_t heldMeshRevision = 0;
  } shadowNotes;

  // This renderer's own copy of slot i, made on first use (changes touch only it).
  Material& material(size_t slot = 0);
  const MaterialPtr& sharedMaterial(size_t slot = 0) const;
  void setSharedMaterial(size_t slot, MaterialPtr m);

  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<bool> owned_;
};

}  // namespace dd
