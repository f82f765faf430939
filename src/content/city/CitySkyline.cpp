/*
 * Each late update centres this object on the main camera at ground height and scales it to a
 * share of the far clip. Fog and draw ranges are rewritten only when the far clip differs from the
 * last one applied, so changes made to them elsewhere last until then.
 */
#include "content/city/CitySkyline.h"

#include <algorithm>

#include "content/city/CityTuning.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"

namespace dd::city {

void CitySkyline::addRenderer(MeshRenderer& renderer, float fixedMaxM) {
  renderers_.push_back({Ref<MeshRenderer>(renderer), fixedMaxM});
  // No real far clip equals -1, so the next late update runs applyFarClip and the new renderer
  // gets its range.
  appliedFarClipM_ = -1;
}

Camera* CitySkyline::mainCamera(Engine& engine) {
  Camera* best = nullptr;
  for (Camera* c : engine.shared<RenderRegistry>().cameras) {
    if (!c->isActiveAndEnabled() || c->orthographic || c->targetTexture) continue;
    // On equal depth the camera registered first stays.
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

void CitySkyline::lateUpdate() {
  Camera* camera = mainCamera(engine());
  if (!camera) return;
  const glm::vec3 eye = camera->transform().position();
  const float radius = camera->farClip * tuning::kSkylineShare;
  transform().setPosition({eye.x, 0, eye.z});
  transform().setLocalScale(glm::vec3(radius));
  if (camera->farClip != appliedFarClipM_) applyFarClip(camera->farClip);
}

void CitySkyline::applyFarClip(float farClipM) {
  appliedFarClipM_ = farClipM;
  RenderSettings& settings = engine().shared<RenderSettings>();
  settings.fog = true;
  settings.fogStart = farClipM * tuning::kFogStartShare;
  settings.fogEnd = farClipM * tuning::kFogEndShare;
  const float chunkMaxM = farClipM * tuning::kChunkDrawShare;
  for (Ranged& r : renderers_)
    if (MeshRenderer* m = r.renderer.get())
      m->lodMaxDistance = r.fixedMaxM > 0 ? std::min(r.fixedMaxM, chunkMaxM) : chunkMaxM;
}

}  // namespace dd::city
