#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace dd {

// A control that reacts to the pointer: buttons, toggles, sliders. It tints its target
// graphic while pressed and while not interactable.
class Selectable : public Behaviour {
 public:
  Ref<Graphic> targetGraphic;
  glm::vec4 normalTint{1};
  glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1};
  glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  bool pressed() const { return pressCount_ > 0; }

  // Whether drags belong to this control; a scroll list around one that does not takes
  // the drag over once the pointer has moved a little.
  virtual bool takesDrag() const { return false; }

  void start() override { applyTint(); }
  void onDisable() override;
  void onPointerDown(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;

 protected:
  void applyTint();

 private:
  bool interactable_ = true;
  int pressCount_ = 0;  // pointers holding it down
};

}  // namespace dd
