#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Engine;
class GameObject;
struct BodyPoints;

// A soft dark patch on the ground under a car. The sun's shadow is lost in the shade of the
// towers and under the garage's lamps, and without it a car seems to hover; this patch keeps
// it standing on the ground. Every car shares one mesh and one material, so all the patches
// in view are one draw.
//
// Adds the patch under `car`, a little larger than the body's footprint, flat on the car's
// own ground plane (y = 0), seen up to `drawToM` away.
GameObject& addGroundShadow(Engine& engine, GameObject& car, const BodyPoints& body, float drawToM = 1e30f);

// Keeps a car's patch on whatever ground is under the car (a kerb, a ramp, the tilt of the
// car on its springs), and shrinks it as the car leaves the ground. Without ground under it
// (no physics, or a floor without a collider as in the garage) the patch stays on the car's
// own ground plane.
class GroundShadow : public Behaviour {
 public:
  static constexpr float kLiftM = 0.02f;       // above the ground, against flicker
  static constexpr float kFadeHeightM = 1.5f;  // the patch is gone this high above the ground

  glm::vec3 sizeM{1};  // the patch's width, 1, length
  float centreZ = 0;   // the patch's middle along the car

  void lateUpdate() override;
  // The patch's scale for a car this high above the ground it stands on.
  static float shrinkAt(float heightM);
};

}  // namespace dd
