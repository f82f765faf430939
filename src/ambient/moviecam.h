#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Transform;

// A free camera for filming, flown with keys in its own axes: u/j forward and back, h/k
// left and right, y/i up and down, o/p turn, q/a pitch; "m" held runs the game at `slowmo`.
// It owns the time scale, so it belongs only in the filming scene.
class moviecam : public Behaviour {
 public:
  static constexpr float kLookAtTarget = 2;  // `typecam` that keeps the camera on `target`

  float typecam = 0;
  float speed = 12;     // metres a second
  float speedrot = 40;  // degrees a second
  float slowmo = 0.2f;  // time scale while "m" is held
  Ref<Transform> target;

  void fixedUpdate() override;
  // Also each frame: with `slowmo` 0 no fixed step runs, and releasing "m" must still bring
  // the time back.
  void update() override { applyTimeScale(); }

 private:
  void applyTimeScale();
};

}  // namespace dd
