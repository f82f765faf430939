/*
 * Checks that TriggerPresence turns the callbacks of single colliders into events for whole
 * objects. A zone component passes each trigger callback through its presence and counts both what
 * came in and what was let through. The car that crosses or sits in the zone has two boxes on one
 * child object, so an unfiltered count would be higher.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/TriggerPresence.h"

namespace dd {
namespace {

// Counts object-level events as a zone component hears them through a TriggerPresence.
class PresenceCounter : public Behaviour {
 public:
  int enters = 0, stays = 0, exits = 0, raw = 0;
  TriggerPresence presence;
  // The presence's answer is added to the count, so a callback it filters out adds nothing while
  // raw still grows.
  void onTriggerEnter(Collider& o) override { ++raw, enters += presence.enter(o); }
  void onTriggerStay(Collider& o) override { ++raw, stays += presence.stay(o); }
  void onTriggerExit(Collider& o) override { ++raw, exits += presence.exit(o); }
  // An inactive zone hears no exits, so what was inside has to be forgotten here; otherwise the
  // car would still count as inside when the zone comes back.
  void onDisable() override { presence.clear(); }
};

class TriggerPresenceTest : public PhysicsTest {
 protected:
  // A car-like body: "collider" carries two boxes one behind the other, touching.
  RigidBody& twoBoxCar(const glm::vec3& pos, const glm::vec3& velocity) {
    GameObject& body = engine.create("MainCar");
    body.transform().setPosition(pos);
    GameObject& collider = engine.create("collider", &body);
    for (float z : {-1.0f, 1.0f}) {
      auto& b = collider.add<BoxCollider>();
      // Each box is 2 long and centred 1 from the middle, so they cover -2 to 0 and 0 to 2 and
      // meet at 0.
      b.size = {1, 1, 2};
      b.center = {0, 0, z};
    }
    auto& rb = body.add<RigidBody>();
    rb.useGravity = false;
    rb.setVelocity(velocity);
    return rb;
  }
};

// The zone reaches from z = -1 to 1. The car's front gets there after 3 m of travel and its tail
// leaves after 9 m.
TEST_F(TriggerPresenceTest, TwoBoxesThroughAZoneAreOneEnterOneStayAStepAndOneExit) {
  GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto& counter = zone.add<PresenceCounter>();
  twoBoxCar({0, 0, -6}, {0, 0, 5});
  int stepsInside = 0;
  for (int i = 0; i < 150; ++i) {
    step();
    // Asks about the child that carries the boxes, not the body's object. The step of the enter is
    // counted here too, hence the one fewer stay expected below.
    stepsInside += counter.presence.contains(*engine.find("collider"));
  }
  EXPECT_GT(counter.raw, counter.enters + counter.stays + counter.exits) << "both boxes reported";
  EXPECT_EQ(counter.enters, 1);
  EXPECT_EQ(counter.exits, 1);
  // One stay per step from the step after the enter to the step before the exit.
  EXPECT_EQ(counter.stays, stepsInside - 1);
  EXPECT_TRUE(counter.presence.empty());
}

TEST_F(TriggerPresenceTest, ADisabledZoneForgetsWhatWasInsideAndHearsTheNextEnter) {
  GameObject& zone = box("Zone", {0, 0, 0}, {20, 2, 20}, true);
  auto& counter = zone.add<PresenceCounter>();
  twoBoxCar({0, 0, 0}, {0, 0, 0});
  step(3);
  ASSERT_EQ(counter.enters, 1);
  zone.setActive(false);  // no exits reach an inactive object
  step(2);
  EXPECT_EQ(counter.exits, 0);
  EXPECT_TRUE(counter.presence.empty());
  zone.setActive(true);
  step(2);
  EXPECT_EQ(counter.enters, 2);
  EXPECT_GE(counter.stays, 1);
}

TEST_F(TriggerPresenceTest, AnObjectRemovedInsideLeavesNothingBehind) {
  GameObject& zone = box("Zone", {0, 0, 0}, {20, 2, 20}, true);
  auto& counter = zone.add<PresenceCounter>();
  RigidBody& car = twoBoxCar({0, 0, 0}, {0, 0, 0});
  step(2);
  engine.destroy(car.gameObject());
  step(2);
  // The zone stays active this time, so the removal is heard, and as one exit although two boxes
  // went.
  EXPECT_EQ(counter.exits, 1);
  EXPECT_TRUE(counter.presence.empty());
}

}  // namespace
}  // namespace dd
