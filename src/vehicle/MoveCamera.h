#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// Drag to look: the drag turns Target, and the level camera mCamera turns after it.
class MoveCamera : public Behaviour {
 public:
  static constexpr float kPixelsPerDegree = 5;
  static constexpr float kFollowRate = 2;
  static constexpr float kSaloonLift = 0.8f;  // body type 1 sits the camera higher
  static constexpr float kSideOffset = -0.5f;
  static constexpr float kDistance = 12.7f;

  Ref<GameObject> mCamera;  // the camera that follows
  Ref<GameObject> Target;   // the object the player turns
  float startPosY = 0;      // base height of the camera
  int typeBody = 0;         // copied from the car
  glm::vec3 camRot{0};      // Target's local rotation at touch-down, degrees
  float getpos = 0;
  float dPosY = 0;
  float rPosY = 0;          // yaw being dragged to, degrees

  void onEnable() override;
  void start() override;
  void update() override;
  void onPointerDown(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;

 private:
  void placeCamera();
};

}  // namespace dd
