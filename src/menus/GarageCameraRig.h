#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// The garage camera's moves: from its own pose it eases in to the front wheel on show while
// a wheel panel is open, and down beside the car on the suspension panel; back out otherwise.
class GarageCameraRig : public Behaviour {
 public:
  static constexpr float kEaseRate = 2.5f;     // per second
  static constexpr float kWheelViewM = 2.4f;   // out from the wheel
  static constexpr float kWheelViewUpM = 0.5f;
  static constexpr float kSideViewM = 5.6f;    // the suspension's side view, out from the car

  Ref<GameObject> wheelPanel, wheelPaintPanel, suspensionPanel;

  void start() override;
  void lateUpdate() override;

 private:
  bool targetPose(glm::vec3& eye, glm::vec3& look);
  glm::vec3 homeEye_{0}, homeLook_{0};
  glm::vec3 eye_{0}, look_{0};
};

}  // namespace dd
