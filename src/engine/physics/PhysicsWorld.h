#pragma once
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/System.h"
#include "engine/physics/Collider.h"

namespace dd {

struct RaycastHit {
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
  Collider* collider = nullptr;
};

enum class QueryTriggers { Ignore, Collide };

// The Bullet world: stepped once per fixed step of 0.02 s (none while the time scale is 0),
// gravity -9.81 on y; trigger and collision callbacks go out after each step.
class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  glm::vec3 gravity{0, -9.81f, 0};

  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;

  bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               RaycastHit& hit, LayerMask mask = kAllLayers,
               QueryTriggers triggers = QueryTriggers::Ignore) const;
  bool sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                  float maxDistance, RaycastHit& hit, LayerMask mask = kAllLayers,
                  QueryTriggers triggers = QueryTriggers::Ignore) const;

  // Whether any solid collider on the mask's layers overlaps the box (centre and rotation
  // in world space, half its size along each own axis). Triggers never count.
  bool checkBox(const glm::vec3& centre, const glm::vec3& halfExtents, const glm::quat& rotation,
                LayerMask mask = kAllLayers) const;

  void fixedStep(Engine& engine) override;
  void sceneChanged(Engine& engine) override;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace dd
