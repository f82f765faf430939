#include <algorithm>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace dd {
namespace {

// The log with consecutive repeats folded, so "stay" runs read as one entry.
std::vector<std::string> folded(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (const auto& l : log)
    if (out.empty() || out.back() != l) out.push_back(l);
  return out;
}

int countOf(const std::vector<std::string>& log, const std::string& line) {
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}

class TriggerEvents : public PhysicsTest {
 protected:
  std::vector<std::string> log;
};

TEST_F(TriggerEvents, EnterStayExitInOrderForSolidAndTriggerMovers) {
  struct Case {
    bool moverIsTrigger;
    const char* what;
  };
  for (const Case& c : {Case{false, "solid ball through a zone"},
                        Case{true, "trigger ball through a zone"}}) {
    log.clear();
    GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.add<ContactLog>(log);
    RigidBody& rb = ball("Ball", {-3, 0, 0}, {5, 0, 0});
    rb.gameObject().get<SphereCollider>()->setTrigger(c.moverIsTrigger);
    rb.gameObject().add<ContactLog>(log);
    seconds(1.5f);
    std::vector<std::string> expected = {"Zone enter:Ball", "Ball enter:Zone", "Zone stay:Ball",
                                         "Ball stay:Zone", "Zone exit:Ball", "Ball exit:Zone"};
    // Stays alternate between the two sides; fold each side's stays together.
    std::vector<std::string> zoneSide, ballSide;
    for (auto& l : log) (l.rfind("Zone", 0) == 0 ? zoneSide : ballSide).push_back(l);
    EXPECT_EQ(folded(zoneSide),
              (std::vector<std::string>{"Zone enter:Ball", "Zone stay:Ball", "Zone exit:Ball"}))
        << c.what;
    EXPECT_EQ(folded(ballSide),
              (std::vector<std::string>{"Ball enter:Zone", "Ball stay:Zone", "Ball exit:Zone"}))
        << c.what;
    // 2.5 m of overlap (zone 2 m plus the ball) at 5 m/s is about 25 steps of contact.
    EXPECT_NEAR(countOf(log, "Zone stay:Ball"), 24, 2) << c.what;
    engine.destroy(zone);
    engine.destroy(rb.gameObject());
    step();
  }
}

// Statics are placed again only when their transforms report a change: a zone moved by
// hand or through its parent is sensed where it went, and one moved and then removed in the
// same frame leaves nothing behind.
TEST_F(TriggerEvents, MovedStaticZonesAreSensedWhereTheyWent) {
  ball("Ball", {0, 0, 0}, {0, 0, 0}).gameObject().add<ContactLog>(log);
  GameObject& direct = box("Direct", {50, 0, 0}, {2, 2, 2}, true);
  GameObject& parent = engine.create("Parent");
  GameObject& child = box("Child", {0, 0, 50}, {2, 2, 2}, true);
  child.setParent(&parent);
  GameObject& doomed = box("Doomed", {0, 50, 0}, {2, 2, 2}, true);
  step();
  EXPECT_TRUE(log.empty());
  direct.transform().setPosition({0, 0, 0});
  parent.transform().setPosition({0, 0, -50});
  doomed.transform().setPosition({0, 0, 0});
  engine.destroy(doomed);
  step();
  EXPECT_EQ(countOf(log, "Ball enter:Direct"), 1);
  EXPECT_EQ(countOf(log, "Ball enter:Child"), 1);
  EXPECT_EQ(countOf(log, "Ball enter:Doomed"), 0);
  log.clear();
  direct.transform().setPosition({50, 0, 0});
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"Ball stay:Child", "Ball exit:Direct"}));
}

TEST_F(TriggerEvents, ChildTriggerOfABodyReportsToTheBodysObjectToo) {
  GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  zone.add<ContactLog>(log);
  RigidBody& car = ball("Car", {-4, 0, 0}, {5, 0, 0});
  car.gameObject().add<ContactLog>(log);
  GameObject& score = box("ScoreZone", {-2.5f, 0, 0}, {1, 1, 1}, true);
  score.setParent(&car.gameObject());
  score.setLayer(layers::kTrigger);
  seconds(0.3f);
  ASSERT_EQ(countOf(log, "Zone enter:ScoreZone"), 1);
  EXPECT_EQ(countOf(log, "Car enter:Zone"), 1) << "the body hears its child's trigger";
  EXPECT_EQ(countOf(log, "Zone enter:Car"), 0) << "the ball itself is not there yet";
}

TEST_F(TriggerEvents, TwoMovingTriggersMeetAsOnePair) {
  // Each side finds the other; the pair is still one enter and one exit per side.
  RigidBody& a = ball("A", {-2, 0, 0}, {4, 0, 0});
  RigidBody& b = ball("B", {2, 0, 0}, {-4, 0, 0});
  for (RigidBody* rb : {&a, &b}) {
    rb->gameObject().get<SphereCollider>()->setTrigger(true);
    rb->gameObject().add<ContactLog>(log);
  }
  seconds(1.5f);
  for (const char* line : {"A enter:B", "B enter:A", "A exit:B", "B exit:A"})
    EXPECT_EQ(countOf(log, line), 1) << line;
  EXPECT_NEAR(countOf(log, "A stay:B"), 5.5f, 1.5f) << "1 m of overlap passed at 8 m/s: six steps";
}

TEST_F(TriggerEvents, RemovedOrDeactivatedInsideATriggerExitsOnce) {
  struct Case {
    bool destroy;
    const char* what;
  };
  for (const Case& c : {Case{true, "removed"}, Case{false, "deactivated"}}) {
    log.clear();
    GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.add<ContactLog>(log);
    RigidBody& rb = ball("Ball", {0, 0, 0}, {0, 0, 0});
    step(3);
    GameObject& ballObject = rb.gameObject();
    if (c.destroy)
      engine.destroy(ballObject);
    else
      ballObject.setActive(false);
    step(3);
    EXPECT_EQ(folded(log), (std::vector<std::string>{"Zone enter:Ball", "Zone stay:Ball",
                                                     "Zone exit:Ball"}))
        << c.what;
    if (!c.destroy) {
      ballObject.setActive(true);
      step();
      EXPECT_EQ(log.back(), "Zone enter:Ball") << "back in: a fresh enter";
      engine.destroy(ballObject);
    }
    // Nothing more is heard once both sides are gone.
    zone.setActive(false);
    engine.destroy(zone);
    step(2);
    EXPECT_EQ(countOf(log, "Zone exit:Ball"), 1) << c.what;
  }
}

// A callback that removes both sides of the contact it hears about.
class Demolisher : public Behaviour {
 public:
  explicit Demolisher(int& enters) : enters_(enters) {}
  void onTriggerEnter(Collider& other) override {
    ++enters_;
    engine().destroy(other.gameObject());
    engine().destroy(gameObject());
  }

 private:
  int& enters_;
};

TEST_F(TriggerEvents, ACallbackThatRemovesObjectsIsSafe) {
  GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  int enters = 0;
  auto& demolisher = zone.add<Demolisher>(enters);
  ball("A", {0, 0, 0}, {});
  ball("B", {3, 0, 0}, {});  // outside the zone, inside the watcher
  GameObject& watcher = box("Watcher", {0, 0, 0}, {8, 8, 8}, true);
  watcher.add<ContactLog>(log);
  Ref<Demolisher> alive(demolisher);
  step();
  EXPECT_TRUE(alive.get() == nullptr);
  EXPECT_EQ(countOf(log, "Watcher enter:A"), 1);
  EXPECT_EQ(countOf(log, "Watcher exit:A"), 1) << "removed in the same step it entered";
  EXPECT_EQ(enters, 1);
  step(3);
  EXPECT_EQ(countOf(log, "Watcher exit:A"), 1);
  EXPECT_EQ(countOf(log, "Watcher stay:B"), 3) << "the other overlap carries on";
}

// Zones switched on in the reverse of the order they were made (and of where they sit in
// memory) are heard in the order they were switched on, step after step, exits included.
TEST_F(TriggerEvents, OverlapsAreToldInTheOrderTheirCollidersJoinedTheWorld) {
  std::vector<GameObject*> zones;
  for (const char* name : {"Z0", "Z1", "Z2", "Z3", "Z4", "Z5"}) {
    zones.push_back(&box(name, {0, 0, 0}, {2, 2, 2}, true));
    zones.back()->get<Collider>()->setEnabled(false);
  }
  RigidBody& rb = ball("Ball", {0, 0, 0}, {});
  rb.gameObject().add<ContactLog>(log);
  for (auto it = zones.rbegin(); it != zones.rend(); ++it) (*it)->get<Collider>()->setEnabled(true);
  step(2);
  rb.gameObject().transform().setPosition({20, 0, 0});
  step();
  const std::vector<std::string> expected = {
      "Ball enter:Z5", "Ball enter:Z4", "Ball enter:Z3", "Ball enter:Z2", "Ball enter:Z1", "Ball enter:Z0",
      "Ball stay:Z5",  "Ball stay:Z4",  "Ball stay:Z3",  "Ball stay:Z2",  "Ball stay:Z1",  "Ball stay:Z0",
      "Ball exit:Z5",  "Ball exit:Z4",  "Ball exit:Z3",  "Ball exit:Z2",  "Ball exit:Z1",  "Ball exit:Z0"};
  EXPECT_EQ(log, expected);
}

// Bodies asleep are not looked at again each step, yet their overlaps read as before: stays
// go on, and whatever changes around them (a zone moved onto one, its own trigger moved, a
// layer pair switched off) is heard in the step it happens.
TEST_F(TriggerEvents, ASleepingBodyHearsWhatChangesAroundIt) {
  enum class Change { Nothing, ZoneMovedOn, OwnTriggerMoved, LayersParted };
  struct Case {
    Change change;
    const char* what;
    std::vector<std::string> heard;  // after the change, folded
  };
  const Case cases[] = {
      {Change::Nothing, "left alone in the zone", {"Zone stay:Ball"}},
      {Change::ZoneMovedOn, "a zone moved onto it, then away",
       {"Zone enter:Ball", "Zone stay:Ball", "Zone exit:Ball"}},
      {Change::OwnTriggerMoved, "its trigger moved into a zone", {"Zone enter:Sensor", "Zone stay:Sensor"}},
      {Change::LayersParted, "its layer stops meeting the zone's", {"Zone exit:Ball"}},
  };
  for (const Case& c : cases) {
    log.clear();
    const bool startsInside = c.change == Change::Nothing || c.change == Change::LayersParted;
    GameObject& zone = box("Zone", startsInside ? glm::vec3(0) : glm::vec3(20, 0, 0), {2, 2, 2}, true);
    zone.setLayer(layers::kTrigger);
    zone.add<ContactLog>(log);
    RigidBody& rb = ball("Ball", {0, 0, 0}, {});
    GameObject& sensor = box("Sensor", {0, 0, -10}, {1, 1, 1}, true);
    sensor.setParent(&rb.gameObject());
    seconds(3);  // standing still that long, it falls asleep
    log.clear();
    switch (c.change) {
      case Change::Nothing: break;
      case Change::ZoneMovedOn:
        zone.transform().setPosition({0, 0, 0});
        step(2);
        zone.transform().setPosition({20, 0, 0});
        break;
      case Change::OwnTriggerMoved: sensor.transform().setPosition({20, 0, 0}); break;
      case Change::LayersParted: world->setLayersCollide(layers::kDefault, layers::kTrigger, false); break;
    }
    step(2);
    EXPECT_EQ(folded(log), c.heard) << c.what;
    if (c.change == Change::Nothing) {
      EXPECT_EQ(countOf(log, "Zone stay:Ball"), 2) << "one a step";
    }
    world->setLayersCollide(layers::kDefault, layers::kTrigger, true);
    engine.destroy(zone);
    engine.destroy(rb.gameObject());
    step();
  }
}

TEST_F(PhysicsTest, CollisionEnterNamesTheOtherSideOnce) {
  std::vector<std::string> log;
  GameObject& g = ground();
  g.setTag("mapCollision");
  g.add<ContactLog>(log);
  GameObject& crate = box("Crate", {0, 2, 0}, {1, 1, 1});
  crate.setTag("props");
  crate.add<RigidBody>();
  auto& crateLog = crate.add<ContactLog>(log);
  seconds(2);
  EXPECT_EQ(log, (std::vector<std::string>{"Crate hit:Ground/mapCollision",
                                           "Ground hit:Crate/props"}));
  // It fell 1.5 m: about 5.4 m/s down relative to the ground at first contact.
  EXPECT_NEAR(crateLog.last.relativeVelocity.y, -5.4f, 0.4f);
  EXPECT_NEAR(crateLog.last.normal.y, 1, 1e-3f) << "from the ground toward the crate";
  EXPECT_EQ(crateLog.last.rigidbody, nullptr);
}

}  // namespace
}  // namespace dd
