#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// The intro movie: a tap anywhere on it, or 46 seconds, brings up the start screen.
class Scene0 : public Behaviour {
 public:
  static constexpr float kMovieS = 46;

  Ref<GameObject> startScene, startBlack, skipText, playerMovie;
  float movieTimer = 0;

  void update() override;
  void onPointerDown(const PointerEventData& e) override;
  void endIntro();
};

}  // namespace dd
