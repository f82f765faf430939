/*
 * Pins down when objects and behaviours wake, start, update and disappear, and what lookups and
 * handles return meanwhile. Recorders write their callbacks into a Journal whose order the tests
 * then compare, so an extra call can fail a test as surely as a missing one. Activating and
 * enabling call back at once, while starts and updates happen inside frame(). Destroyed objects
 * drop out of lookups immediately but exist until the end of the frame, which is when handles to
 * them turn empty.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace dd {
namespace {

// Records every lifecycle call into a shared journal.
struct Journal {
  std::vector<std::string> calls;
};

class Recorder : public Behaviour {
 public:
  Recorder(Journal& j, std::string id) : j_(j), id_(std::move(id)) {}
  void awake() override { j_.calls.push_back(id_ + ".awake"); }
  void onEnable() override { j_.calls.push_back(id_ + ".onEnable"); }
  void start() override { j_.calls.push_back(id_ + ".start"); }
  void update() override { j_.calls.push_back(id_ + ".update"); }
  void onDisable() override { j_.calls.push_back(id_ + ".onDisable"); }
  void onDestroy() override { j_.calls.push_back(id_ + ".onDestroy"); }

 private:
  // Held by reference, so the journal has to outlive the recorder.
  Journal& j_;
  std::string id_;
};

using Calls = std::vector<std::string>;

TEST(Lifecycle, AwakeAndEnableAtCreationStartBeforeFirstUpdateThenDisableAndDestroy) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine e;
  GameObject& o = e.create("A");
  o.add<Recorder>(j, "a");
  EXPECT_EQ(j.calls, (Calls{"a.awake", "a.onEnable"}));
  e.frame(1 / 60.f);
  e.frame(1 / 60.f);
  EXPECT_EQ(j.calls, (Calls{"a.awake", "a.onEnable", "a.start", "a.update", "a.update"}));
  j.calls.clear();
  o.setActive(false);
  e.frame(1 / 60.f);
  o.setActive(true);
  e.destroy(o);
  // Reactivation repeats onEnable but not awake, and destroy() by itself reports nothing yet.
  EXPECT_EQ(j.calls, (Calls{"a.onDisable", "a.onEnable"}));
  e.frame(1 / 60.f);  // destroyed objects get no more updates, then go at the end
  EXPECT_EQ(j.calls, (Calls{"a.onDisable", "a.onEnable", "a.onDisable", "a.onDestroy"}));
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenActivatedAndStartsThen) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine e;
  GameObject& parent = e.create("P");
  parent.setActive(false);
  GameObject& child = e.create("C", &parent);
  child.add<Recorder>(j, "c");
  e.frame(1 / 60.f);
  // Not even awake may run while a parent is inactive, although the child itself was never
  // switched off.
  EXPECT_TRUE(j.calls.empty());
  parent.setActive(true);
  e.frame(1 / 60.f);
  EXPECT_EQ(j.calls, (Calls{"c.awake", "c.onEnable", "c.start", "c.update"}));
}

TEST(Lifecycle, DisabledComponentGetsNoUpdateAndEnableCallsBack) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine e;
  auto& r = e.create("A").add<Recorder>(j, "a");
  r.setEnabled(false);
  e.frame(1 / 60.f);
  // The object is active, so awake and onEnable have run inside add(), before setEnabled(false)
  // could act. Start is still owed: the frame skips it for a disabled behaviour.
  EXPECT_EQ(j.calls, (Calls{"a.awake", "a.onEnable", "a.onDisable"}));
  r.setEnabled(true);
  e.frame(1 / 60.f);
  EXPECT_EQ(j.calls.back(), "a.update");
}

TEST(Lifecycle, UpdatesRunInCreationOrderAndObjectsMadeDuringUpdateStartNextFrame) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine e;
  struct Spawner : Behaviour {
    Journal* j;
    bool done = false;
    void update() override {
      j->calls.push_back("s.update");
      if (!done) engine().create("late").add<Recorder>(*j, "late");
      done = true;
    }
  };
  e.create("first").add<Recorder>(j, "1");
  // add() returns only after awake and onEnable have run, so j is set in time for update but could
  // not be used in those two.
  e.create("spawner").add<Spawner>().j = &j;
  e.create("second").add<Recorder>(j, "2");
  e.frame(1 / 60.f);
  // All pending starts run before the first update of the frame. The late object wakes inside
  // s.update, in the middle of the updates, and so has to wait for the next frame to start.
  EXPECT_EQ(j.calls, (Calls{"1.awake", "1.onEnable", "2.awake", "2.onEnable", "1.start",
                            "2.start", "1.update", "s.update", "late.awake", "late.onEnable",
                            "2.update"}));
  j.calls.clear();
  e.frame(1 / 60.f);
  EXPECT_EQ(j.calls, (Calls{"late.start", "1.update", "s.update", "2.update", "late.update"}));
}

// Behaviours waiting under inactive objects start in creation order once switched on: from
// outside, the next frame; from a start() in the same frame if created after the one
// starting (it is still ahead in the line), else the next frame.
TEST(Lifecycle, WaitingBehavioursStartInCreationOrderWhenSwitchedOn) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine e;
  struct Opener : Behaviour {
    Journal* j;
    std::vector<GameObject*> opens;
    void start() override {
      j->calls.push_back("opener.start");
      for (GameObject* o : opens) o->setActive(true);
    }
  };
  auto waiting = [&](const char* id) {
    GameObject& o = e.create(id);
    // Switched off before the recorder is added, so that awake and start are both still pending.
    o.setActive(false);
    o.add<Recorder>(j, id);
    return &o;
  };
  GameObject* early = waiting("early");
  GameObject* outside = waiting("outside");
  auto& opener = e.create("opener").add<Opener>();
  opener.j = &j;
  // Keeps the opener's start() from running in the two frames below, which let everything else
  // settle.
  opener.setEnabled(false);
  GameObject* late = waiting("late");
  auto& disabled = e.create("disabled").add<Recorder>(j, "disabled");
  disabled.setEnabled(false);
  // Listed against creation order, to show that the order of activation does not decide the order
  // of starts.
  opener.opens = {late, early};
  e.frame(1 / 60.f);
  e.frame(1 / 60.f);
  j.calls.clear();

  outside->setActive(true);
  disabled.setEnabled(true);
  opener.setEnabled(true);
  e.frame(1 / 60.f);
  auto starts = [&] {
    Calls only;
    for (const std::string& c : j.calls)
      if (c.ends_with(".start")) only.push_back(c);
    j.calls.clear();
    return only;
  };
  // Creation order is early, outside, opener, late, disabled. When the opener starts, late is
  // still ahead and joins this frame, but the line has already passed early, which waits for the
  // next one.
  EXPECT_EQ(starts(), (Calls{"outside.start", "opener.start", "late.start", "disabled.start"}));
  e.frame(1 / 60.f);
  EXPECT_EQ(starts(), (Calls{"early.start"}));
}

TEST(Lookup, NeverReturnsInactiveOrRemovedObjects) {
  Engine e;
  GameObject& a = e.create("Car");
  a.setTag("props");
  EXPECT_EQ(e.find("Car"), &a);
  EXPECT_EQ(e.findWithTag("props"), &a);
  a.setActive(false);
  EXPECT_EQ(e.find("Car"), nullptr);
  EXPECT_EQ(e.findWithTag("props"), nullptr);

  GameObject& b = e.create("Car");
  EXPECT_EQ(e.find("Car"), &b);
  a.setActive(true);
  EXPECT_EQ(e.find("Car"), &a) << "the earliest created active object wins";
  e.destroy(a);
  EXPECT_EQ(e.find("Car"), &b) << "removed objects are not found even before the frame ends";

  GameObject& parent = e.create("Holder");
  GameObject& child = e.create("Wheel", &parent);
  EXPECT_EQ(e.find("Wheel"), &child);
  parent.setActive(false);
  EXPECT_EQ(e.find("Wheel"), nullptr) << "inactive in hierarchy";
  parent.setActive(true);
  // Renaming must move the object in lookups at once: the old name stops matching and the new one
  // works within the same frame.
  child.setName("Tyre");
  EXPECT_EQ(e.find("Wheel"), nullptr);
  EXPECT_EQ(e.find("Tyre"), &child);
  e.destroy(parent);
  EXPECT_EQ(e.find("Tyre"), nullptr);
  // Only the first car carried this tag, and it was destroyed above.
  EXPECT_EQ(e.findAllWithTag("props").size(), 0u);
}

TEST(Handles, ReadEmptyOnceTheTargetIsRemovedAtTheEndOfTheFrame) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine e;
  GameObject& o = e.create("A");
  GameObject& kid = e.create("B", &o);
  auto& r = kid.add<Recorder>(j, "b");
  Ref<GameObject> ro(o);
  Ref<GameObject> rk(kid);
  Ref<Recorder> rr(r);
  e.destroy(o);
  EXPECT_TRUE(ro) << "still there until the end of the frame";
  e.frame(1 / 60.f);
  EXPECT_FALSE(ro);
  // Only the parent was destroyed; the child and its component go with it.
  EXPECT_FALSE(rk);
  EXPECT_FALSE(rr);
  EXPECT_EQ(rr.get(), nullptr);
  EXPECT_EQ(e.objectCount(), 0u);
}

TEST(Handles, RemovingOneComponentKeepsTheObject) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine e;
  GameObject& o = e.create("A");
  Ref<Recorder> r(o.add<Recorder>(j, "a"));
  e.destroy(*r);
  e.frame(1 / 60.f);
  EXPECT_FALSE(r);
  // The object reference stays usable here, since destroying a component leaves its owner alone.
  EXPECT_EQ(o.get<Recorder>(), nullptr);
  EXPECT_EQ(e.find("A"), &o);
}

TEST(Lifecycle, DestroyInsideOnDestroyIsSafe) {
  Engine e;
  struct Chain : Behaviour {
    Ref<GameObject> other;
    void onDestroy() override {
      // The two objects point at each other, so destroying a reaches b from inside the removal,
      // and b's own onDestroy may ask for a again. The removal must neither loop nor destroy an
      // object twice, and both have to be gone after the same frame.
      if (other) engine().destroy(*other);
    }
  };
  GameObject& a = e.create("a");
  GameObject& b = e.create("b");
  a.add<Chain>().other = Ref<GameObject>(b);
  b.add<Chain>().other = Ref<GameObject>(a);
  e.destroy(a);
  e.frame(1 / 60.f);
  EXPECT_EQ(e.objectCount(), 0u);
}

TEST(Templates, BuildFreshTreesAtAPose) {
  Engine e;
  Template car = [](Engine& eng, const glm::vec3& p, const glm::quat& q) -> GameObject& {
    GameObject& root = eng.create("MainCar");
    eng.create("wheel", &root).transform().setLocalPosition({1, 0, 1});
    // The wheel is already attached when the root is posed, so it follows: its local x of 1 ends
    // up at 21 for the root at 20.
    root.transform().setPositionAndRotation(p, q);
    return root;
  };
  GameObject& c1 = e.instantiate(car, {10, 0, 0});
  GameObject& c2 = e.instantiate(car, {20, 0, 0});
  EXPECT_NE(&c1, &c2);
  // Searched below c2, because both cars have a "wheel" and a lookup by name through the engine
  // would return the earlier one.
  EXPECT_FLOAT_EQ(c2.findChild("wheel")->transform().position().x, 21);
}

}  // namespace
}  // namespace dd
