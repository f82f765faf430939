#pragma once
#include <map>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/UiNavigator.h"

namespace dd {

class GameObject;
class ScrollList;

// Routes each pointer's events to the topmost raycast target under it (frame step 4) and
// draws every canvas into the frame's DrawList2D after lateUpdate.
//
// Down goes to the behaviours of the hit object, or of the nearest object above it that has
// any; drag and up go to that same object wherever the pointer is; click follows up when the
// pointer is over the object again. Each pointer is tracked on its own, so several fingers
// hold several controls at once. A drag that starts on a control inside a scroll list which
// does not take drags itself also scrolls the list once the pointer has moved a little, and
// then it is no click. A held control whose object goes inactive hears its up at the end of
// that frame (no click), so a throttle hidden with its panel does not stay pressed. Keys and
// pads move a focus among the controls (UiNavigator).
class UiSystem : public System {
 public:
  static constexpr float kScrollThresholdPixels = 10;

  void beginFrame(Engine& engine) override;
  void dispatchUi(Engine& engine) override;
  void afterUpdate(Engine& engine) override;
  void sceneChanged(Engine& engine) override {
    presses_.clear();
    navigator_.clear();
  }
  // Keys and pads on the UI.
  UiNavigator& navigator() { return navigator_; }

  // The object that would take a pointer pressed here, or null.
  static GameObject* pointerTargetAt(Engine& engine, glm::vec2 screen);

 private:
  struct Press {
    Ref<GameObject> target;
    Ref<ScrollList> scroll;
    glm::vec2 pressPosition{0};
    glm::vec2 lastPosition{0};
    bool scrolling = false;
  };
  void down(Engine& engine, int id, glm::vec2 position);
  void move(int id, glm::vec2 position);
  void up(Engine& engine, int id, glm::vec2 position, bool cancelled);
  void releaseHidden();

  std::map<int, Press> presses_;
  UiNavigator navigator_;
};

}  // namespace dd
