/*
 * Turns the window size into a canvas's scale and root rectangle, and keeps the engine's shared
 * list of enabled canvases.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"

namespace dd {

glm::vec2 uiScreenSize(Engine& engine) {
  const Screen& s = engine.shared<Screen>();
  // At least one pixel each way, so scaleFactor() never takes the log of zero.
  return {std::max(1, s.width), std::max(1, s.height)};
}

float Canvas::scaleFactor() const {
  glm::vec2 screen = uiScreenSize(engine());
  glm::vec2 ref = glm::max(referenceSize, glm::vec2(1));
  float logW = std::log2(screen.x / ref.x);
  float logH = std::log2(screen.y / ref.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blends in log space: a 3840x1080 window on a 1920x1080 reference has logs 1 and 0, so a match
  // of 0.5 gives 2^0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * match);
}

UiLayout Canvas::rootLayout() const {
  float s = scaleFactor();
  UiLayout l;
  l.world = glm::scale(glm::mat4(1), glm::vec3(s, s, 1));
  // Dividing by the scale in world makes this rectangle cover the window exactly.
  l.rect = {{0, 0}, uiScreenSize(engine()) / s};
  l.canvasScale = s;
  return l;
}

void Canvas::onEnable() {
  auto& list = engine().shared<CanvasRegistry>().canvases;
  list.push_back(Ref<Canvas>(this));
}

void Canvas::onDisable() {
  auto& list = engine().shared<CanvasRegistry>().canvases;
  // Also sweeps out references whose canvas is gone.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const Ref<Canvas>& c) { return !c || c.get() == this; }),
             list.end());
}

}  // namespace dd
