#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace dd {

class RigidBody;
class PhysicsWorld;

// Collision layers 0..31 live on GameObject::layer(); the PhysicsWorld's matrix says which
// pairs collide. These are the ones the game uses.
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;  // detectors and score zones: never in ray casts
inline constexpr int kCar = 8;            // the player's car body
inline constexpr int kTraffic = 9;
inline constexpr int kPlayer = 10;        // the walking player
inline constexpr int kTrigger = 11;       // zones that only sense, never push
inline constexpr int kProps = 12;
inline constexpr int kCityGround = 13;  // the city's static ground: sensing zones ignore it
inline constexpr int kCityWalls = 14;   // its walls and kerbs: only wall sensors sense them
inline constexpr int kWallSensor = 15;  // side sensors that look for walls
inline constexpr int kTrafficSensor = 16;  // traffic cars' front sensors
inline constexpr int kRouteNode = 17;      // traffic route nodes
inline constexpr int kStopLine = 18;       // stop boxes of red lights
}  // namespace layers
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

// Base of every collider. A collider belongs to the nearest RigidBody on its object or above
// it; with none it is static. A trigger senses overlaps and pushes nothing.
class Collider : public Component {
 public:
  Collider();  // out of line: the back end is only complete there
  ~Collider() override;
  bool isTrigger = false;
  glm::vec3 center{0};  // local offset of the shape
  float friction = 0.6f;
  float bounciness = 0.0f;

  RigidBody* attachedRigidbody() const;
  void setTrigger(bool trigger);
  // Re-reads shape parameters and the transform's scale (after changing them at run time).
  void refresh();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Implementation slot for the physics world (not for game code).
  struct Backend;
  std::unique_ptr<Backend> backend;

 protected:
  friend class PhysicsWorld;
  enum class Shape { Box, Sphere, Capsule, Mesh };
  virtual Shape shape() const = 0;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1};

 protected:
  Shape shape() const override { return Shape::Box; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  Shape shape() const override { return Shape::Sphere; }
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  int direction = 1;    // 0 x, 1 y, 2 z
  // A static upright post (a tree trunk): a body pushing into it with its flat front or back
  // meets it as a rounded nose would, sliding off to the side it was met on, never pinned.
  bool roundPost = false;

 protected:
  Shape shape() const override { return Shape::Capsule; }
};

// Triangles in the object's local space; static only (never on a moving body).
struct CollisionMesh {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
};

class MeshCollider : public Collider {
 public:
  std::shared_ptr<const CollisionMesh> mesh;

 protected:
  Shape shape() const override { return Shape::Mesh; }
};

// What a collision-enter callback receives: the other side of the contact.
struct Collision {
  Collider* collider = nullptr;       // the other collider
  GameObject* gameObject = nullptr;   // its object (name and tag)
  RigidBody* rigidbody = nullptr;     // the other body, if it has one
  glm::vec3 relativeVelocity{0};      // our velocity minus theirs at first contact
  glm::vec3 point{0};
  glm::vec3 normal{0};                // pointing from them toward us
};

}  // namespace dd
