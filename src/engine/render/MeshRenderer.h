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

  // This renderer's own copy of slot i, made on first use (changes touch only it).
  Material& material(size_t slot = 0);
  const MaterialPtr& sharedMaterial(size_t slot = 0) const;
  void setSharedMaterial(size_t slot, MaterialPtr m);

 private:
  std::vector<bool> owned_;
};

}  // namespace dd
