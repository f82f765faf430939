#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace dd {

// The window's size in pixels (engine.shared<Screen>(), kept by the presentation).
glm::vec2 uiScreenSize(Engine& engine);

// The root of a UI tree, drawn over the 3D view and covering the screen. Its layout is a
// reference-sized rectangle scaled to the window; canvases draw by sortingOrder, then in
// creation order, and later ones take pointer hits first.
class Canvas : public Component {
 public:
  glm::vec2 referenceSize{1920, 1080};
  // 0 scales with the width, 1 with the height, between them on a log scale.
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  float scaleFactor() const;
  UiLayout rootLayout() const;

  void onEnable() override;
  void onDisable() override;
};

// The enabled canvases of an engine, kept by the canvases themselves.
struct CanvasRegistry {
  std::vector<Ref<Canvas>> canvases;
};

}  // namespace dd
