#pragma once
#include <vector>

#include "engine/ui/Graphic.h"

namespace dd {

class Engine;
class GameObject;

// One active object under a canvas, laid out this frame, in draw order.
struct UiNode {
  GameObject* object = nullptr;
  UiLayout layout;
  glm::vec4 clipRect{0, 0, 1e9f, 1e9f};
  std::vector<Graphic*> graphics;  // enabled ones, in component order
};

// Every active object under every enabled canvas: canvases by sorting order then creation,
// each tree depth first in child order, so later nodes draw on top.
std::vector<UiNode> collectUi(Engine& engine);

// The topmost raycast-target graphic under a screen point, or null.
Graphic* raycastUi(const std::vector<UiNode>& nodes, glm::vec2 screen);

}  // namespace dd
