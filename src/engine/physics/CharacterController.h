#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace dd {

// A capsule that moves by a displacement, sliding along what it hits, climbing steps up to
// stepOffset and slopes up to slopeLimit. It pushes triggers as a body does, and is itself the
// collider that triggers and bodies see (always upright, never a trigger).
class CharacterController : public Collider {
 public:
  CharacterController();  // out of line: the back end is only complete there
  ~CharacterController() override;

  float height = 1.8f;
  float radius = 0.35f;
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;  // degrees
  float skinWidth = 0.02f;
  glm::vec3 center{0, 0.9f, 0};

  enum Flags { None = 0, Sides = 1, Above = 2, Below = 4 };
  // Moves now (call from update or fixedUpdate); returns the Flags it touched.
  int move(const glm::vec3& displacement);
  bool isGrounded() const;
  glm::vec3 velocity() const;  // of the last move

  void onEnable() override;
  void onDisable() override;

  struct Backend;
  std::unique_ptr<Backend> backend;

 protected:
  Shape shape() const override { return Shape::Capsule; }
};

}  // namespace dd
