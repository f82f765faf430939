/*
 * Matches the minimap camera's render target to the image's size on screen. Each late update
 * measures the image, rounds the size through sideFor and makes a new target only when the side
 * differs.
 */
#include "content/hud/MinimapResolution.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace dd {

// Rounds up to a step, then clamps: 200 gives 7 steps, 224; 10 gives 32, raised to 64; NaN or
// infinity gives 512.
int MinimapResolution::sideFor(float shownPx) {
  if (!std::isfinite(shownPx)) return kMaxPx;
  const int steps = static_cast<int>(std::ceil(std::max(shownPx, 0.0f) / kStepPx));
  return std::clamp(steps * kStepPx, kMinPx, kMaxPx);
}

void MinimapResolution::lateUpdate() {
  Camera* cam = camera.get();
  auto* image = gameObject().get<Image>();
  auto* rect = gameObject().get<RectTransform>();
  if (!cam || !image || !rect) return;
  const auto corners = rect->worldCorners();
  const float shown = std::max(glm::distance(corners[0], corners[1]), glm::distance(corners[0], corners[3]));
  const int side = sideFor(shown);
  if (cam->targetTexture && cam->targetTexture->width == side && cam->targetTexture->height == side) return;
  cam->targetTexture = std::make_shared<RenderTarget>(side, side);
  // Camera and image must share the new target, or the image would keep showing the old one.
  image->renderTexture = cam->targetTexture;
}

}  // namespace dd
