#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// The pause button: pauses (time stops through pauseOn, the world and engine sounds fall
// silent, the pause panel replaces the driving panel) or resumes.
class PuaseBut : public Behaviour {
 public:
  Ref<GameObject> score_add;  // carries the bonus text's animator, stopped while paused

  void onPointerClick(const PointerEventData& e) override;
  void Click();
};

// Both world mixer groups to normal (0 dB) or silent.
void setWorldSoundsOn(Engine& engine, bool on);

}  // namespace dd
