#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace dd {

class Engine;
class GameObject;

// Where a new element goes inside its parent (reference pixels).
struct RectSpec {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0};
  glm::vec2 size{100, 100};
};
// Anchored at one point of the parent, pivot on the same point of the element:
// at({0, 1}, {20, -20}, {200, 60}) hangs 20 px in from the top-left corner.
RectSpec uiAt(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// Over the whole parent with margins.
RectSpec uiFill(float margin = 0);

// Builders of the common controls as scene objects with the usual children, so that
// content and tests make them the same way. Child names: a button's "Label"; a slider's
// "Background", "Fill Area/Fill", "Handle Slide Area/Handle"; a toggle's "Background",
// "Background/Checkmark", "Label"; a scroll list's "Content".
GameObject& makeCanvas(Engine& engine, std::string name, int sortingOrder = 0);
GameObject& makeUiObject(GameObject& parent, std::string name, const RectSpec& rect);
Image& makeImage(GameObject& parent, std::string name, const RectSpec& rect, glm::vec4 color,
                 ImageShape shape = ImageShape::Rect);
Text& makeText(GameObject& parent, std::string name, const RectSpec& rect, std::string text,
               float fontSize = 32, TextAnchor alignment = TextAnchor::MiddleCenter,
               glm::vec4 color = glm::vec4(1));
Button& makeButton(GameObject& parent, std::string name, const RectSpec& rect, std::string label,
                   glm::vec4 color = {0.2f, 0.45f, 0.85f, 1});
Slider& makeSlider(GameObject& parent, std::string name, const RectSpec& rect, float minValue,
                   float maxValue, float value);
Toggle& makeToggle(GameObject& parent, std::string name, const RectSpec& rect, std::string label,
                   ToggleGroup* group = nullptr);
ScrollList& makeScrollList(GameObject& parent, std::string name, const RectSpec& rect,
                           glm::vec4 background = {0, 0, 0, 0.35f});

}  // namespace dd
