/*
 * Lets renderers share materials until one is edited: material() swaps the slot's shared pointer
 * for a private copy, and a flag per slot records that the copy exists. Enabling and disabling
 * list the renderer in the engine's RenderRegistry and take it out again.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace dd {

Material& MeshRenderer::material(size_t slot) {
  if (sharedMaterials.size() <= slot) sharedMaterials.resize(slot + 1);
  if (owned_.size() <= slot) owned_.resize(slot + 1, false);
  MaterialPtr& m = sharedMaterials[slot];
  // Only the first call for a slot copies; later ones return the same object, so edits add up. A
  // null slot gets a default Material.
  if (!owned_[slot]) {
    m = m ? std::make_shared<Material>(*m) : std::make_shared<Material>();
    owned_[slot] = true;
  }
  return *m;
}

const MaterialPtr& MeshRenderer::sharedMaterial(size_t slot) const {
  static const MaterialPtr kNone;
  return slot < sharedMaterials.size() ? sharedMaterials[slot] : kNone;
}

void MeshRenderer::setSharedMaterial(size_t slot, MaterialPtr m) {
  if (sharedMaterials.size() <= slot) sharedMaterials.resize(slot + 1);
  if (owned_.size() <= slot) owned_.resize(slot + 1, false);
  sharedMaterials[slot] = std::move(m);
  // Clearing the flag makes the next material() call copy m instead of editing it for its other
  // users.
  owned_[slot] = false;
}

void MeshRenderer::onEnable() { RenderRegistry::add(engine().shared<RenderRegistry>().renderers, this); }
void MeshRenderer::onDisable() {
  RenderRegistry::remove(engine().shared<RenderRegistry>().renderers, this);
}

}  // namespace dd
