/*
 * Eases the camera between its resting pose, taken in start(), and a goal worked out every frame
 * from the car and the open panel. targetPose() picks the goal; lateUpdate() moves eye_ and look_
 * toward it and writes the transform.
 */
#include "menus/GarageCameraRig.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "state/GarageState.h"

namespace dd {

namespace {
bool open(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }
}  // namespace

void GarageCameraRig::start() {
  homeEye_ = eye_ = transform().position();
  homeLook_ = look_ = homeEye_ + transform().forward() * glm::length(homeEye_);
}

bool GarageCameraRig::targetPose(glm::vec3& eye, glm::vec3& look) {
  GameObject* car = garageState(engine()).car.get();
  if (!car) return false;
  const glm::vec3 centre = car->transform().position();
  if (open(wheelPanel) || open(wheelPaintPanel)) {
    GameObject* wheel = garagePart(engine(), kWheelMeshNames[0]);
    if (!wheel) return false;
    const glm::vec3 at = wheel->transform().position();
    glm::vec3 out = at - centre;
    out.y = 0;
    // A wheel right above or below the centre has no outward direction, and normalizing a
    // near-zero vector would give useless numbers.
    if (glm::length(out) < 1e-3f) return false;
    out = glm::normalize(out);
    eye = at + out * kWheelViewM + glm::vec3(0, kWheelViewUpM, 0);
    look = at;
    return true;
  }
  if (open(suspensionPanel)) {
    const glm::vec3 side = car->transform().right() * -1.0f;
    eye = centre + side * kSideViewM + glm::vec3(0, 0.9f, 0);
    look = centre + glm::vec3(0, 0.5f, 0);
    return true;
  }
  return false;
}

void GarageCameraRig::lateUpdate() {
  glm::vec3 eye = homeEye_, look = homeLook_;
  // The result can be ignored: eye and look are written only on the paths that return true, so
  // otherwise they stay at home.
  targetPose(eye, look);
  // At 60 fps k is about 0.04; from 0.4 s a frame it is held at 1, so the camera lands on the goal
  // instead of overshooting.
  const float k = std::clamp(kEaseRate * engine().time().unscaledDeltaTime(), 0.0f, 1.0f);
  eye_ += (eye - eye_) * k;
  look_ += (look - look_) * k;
  transform().setPosition(eye_);
  transform().lookAt(look_);
}

}  // namespace dd
