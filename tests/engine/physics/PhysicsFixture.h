#pragma once
// A fresh engine with a physics world, and the few scene pieces the physics tests share.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace dd {

// Writes every contact callback it hears as "kind:otherName" into a shared log.
class ContactLog : public Behaviour {
 public:
  explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
  void onTriggerEnter(Collider& o) override { add("enter", o); }
  void onTriggerStay(Collider& o) override { add("stay", o); }
  void onTriggerExit(Collider& o) override { add("exit", o); }
  void onCollisionEnter(const Collision& c) override {
    log_.push_back(gameObject().name() + " hit:" + c.gameObject->name() + "/" +
                   c.gameObject->tag());
    last = c;
  }
  Collision last;

 private:
  void add(const char* kind, Collider& o) {
    log_.push_back(gameObject().name() + " " + kind + ":" + o.gameObject().name());
  }
  std::vector<std::string>& log_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    engine.log().setEcho(false);
    world = &engine.addSystem(std::make_unique<PhysicsWorld>(engine));
  }

  // One frame of exactly one fixed step.
  void step(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine.frame(Time::kFixedStep);
  }
  void seconds(float s) { step(static_cast<int>(s / Time::kFixedStep + 0.5f)); }

  GameObject& box(const std::string& name, const glm::vec3& pos, const glm::vec3& size,
                  bool trigger = false) {
    GameObject& o = engine.create(name);
    o.transform().setPosition(pos);
    auto& c = o.add<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
  }
  GameObject& ground() { return box("Ground", {0, -0.5f, 0}, {400, 1, 400}); }

  // A ball that flies in a straight line (no gravity).
  RigidBody& ball(const std::string& name, const glm::vec3& pos, const glm::vec3& velocity) {
    GameObject& o = engine.create(name);
    o.transform().setPosition(pos);
    o.add<SphereCollider>().radius = 0.25f;
    auto& rb = o.add<RigidBody>();
    rb.useGravity = false;
    rb.setVelocity(velocity);
    return rb;
  }

  Engine engine;
  PhysicsWorld* world = nullptr;
};

}  // namespace dd
