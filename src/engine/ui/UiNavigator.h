#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace dd {

class DrawList2D;
class Engine;
class GameObject;
class NavigationGroup;
struct UiNode;

// Keys and game pads on the UI (part of UiSystem's dispatch): arrows, the d-pad or the left
// stick move the focus to the nearest control that way inside the topmost NavigationGroup;
// return, space or A clicks it; escape, backspace or B asks the group to go back. On a
// slider left and right step its value. A control inside a scroll list is scrolled into view.
// The focus shows as a ring once keys or a pad are used, and hides at the next touch.
class UiNavigator {
 public:
  static constexpr float kStickPress = 0.5f;      // stick deflection that counts as a press
  static constexpr float kRepeatDelayS = 0.4f;    // a held direction repeats after this
  static constexpr float kRepeatEveryS = 0.15f;
  static constexpr int kSliderSteps = 20;         // one press moves a slider by 1/20
  static constexpr float kRingPixels = 5;
  static constexpr float kRingGapPixels = 6;
  glm::vec4 ringColor{1.0f, 0.8f, 0.2f, 1};

  void dispatch(Engine& engine);
  void draw(Engine& engine, DrawList2D& out);
  void clear();

  GameObject* focused() const { return focus_.get(); }
  bool ringShown() const { return ringShown_ && focus_; }
  // Puts the focus on a control (content: the first control of a panel; tests).
  void focus(GameObject* control);

 private:
  glm::ivec2 direction(Engine& engine);
  void move(Engine& engine, glm::ivec2 dir);
  void activate();
  void scrollIntoView(GameObject& control);

  Ref<GameObject> focus_;
  Ref<NavigationGroup> group_;
  glm::ivec2 held_{0};   // the stick's direction held now
  float heldFor_ = 0;
  float nextRepeat_ = 0;
  bool ringShown_ = false;
};

}  // namespace dd
