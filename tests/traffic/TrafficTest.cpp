/*
 * Checks how traffic cars are spawned by route nodes, how they pick their next node, when they may
 * push, and how they are removed. Most steps call the trigger handlers by hand with colliders that
 * only carry a name and a tag, so the outcome does not wait on physics. Frames are run where
 * something must settle first: a car's set-up, a deferred destroy, or a collider the physics world
 * has to take in. Spawn tests fill the template lists before the first node is entered and seed
 * the random source where counts or draws matter.
 */
#include "engine/audio/AudioSource.h"
#include "traffic/TrafficFixture.h"

namespace dd::test {
namespace {

class TrafficTest : public TrafficFixture {
 protected:
  // Enters the node `tries` times with the volume, counting the cars it spawns; each one is
  // cleared away again before the next try.
  int spawnsIn(TrafficNode& n, int tries) {
    Collider& v = volume();
    int spawned = 0;
    for (int i = 0; i < tries; ++i) {
      n.onTriggerEnter(v);
      if (GameObject* car = n.SponTrafCar.get()) {
        ++spawned;
        // A destroyed car goes away during a frame, so one is run before the next try. Without it
        // the node would still hold its car and refuse to spawn, and the count would stop at one.
        e().destroy(*car);
        frames();
      }
    }
    return spawned;
  }
};

TEST_F(TrafficTest, SpawnOddsAreOneInTrafDenisty) {
  trafficList();
  struct Case { int density; int low, high; };
  // With density 2, 400 entries should give about 200 cars, and with density 4 about 100; the
  // bands leave room for chance. Densities 0 and 1 must give none at all.
  for (Case c : {Case{0, 0, 0}, {1, 0, 0}, {2, 160, 240}, {4, 70, 130}}) {
    // Reseeding for each case keeps its counts the same whatever cases ran before it. The routes
    // lie at x 0, 50, 100 and 200, clear of each other.
    e().random().seed(17);
    Path& p = route(2, 1, c.density, float(c.density) * 50);
    EXPECT_GE(spawnsIn(node(p, 0), 400), c.low) << c.density;
    EXPECT_LE(spawnsIn(node(p, 0), 400), c.high) << c.density;
  }
}

TEST_F(TrafficTest, OnlyAFreeFastNodeSpawnsForTheVolume) {
  trafficList();
  struct Case { const char* what; int type; bool busy; const char* enteredBy; };
  // Each case differs in one point from an entry that can spawn: the node type, the busy flag or
  // the name of the collider. At odds of one in two, 50 empty entries in a row cannot reasonably
  // be luck.
  for (Case c : {Case{"slow node", 2, false, "CarSpowner"}, {"busy node", 1, true, "CarSpowner"},
                 {"another collider", 1, false, "MainCar"}}) {
    Path& p = route(3, c.type, 2);
    TrafficNode& n = node(p, 0);
    n.sponBusy = c.busy;
    Collider& who = other(c.enteredBy);
    for (int i = 0; i < 50; ++i) n.onTriggerEnter(who);
    EXPECT_FALSE(n.SponTrafCar) << c.what;
  }
  // One car a node: a node holding its car never spawns a second.
  Path& p = route(3, 1, 2, 100);
  Collider& v = volume();
  int made = 0;
  for (int i = 0; i < 50; ++i) {
    // Comparing the held car before and after each entry counts changes, not successes. The first
    // hit turns null into a car and makes 1; a replacement would make 2.
    GameObject* before = node(p, 0).SponTrafCar.get();
    node(p, 0).onTriggerEnter(v);
    if (node(p, 0).SponTrafCar.get() != before) ++made;
  }
  EXPECT_EQ(made, 1);
}

TEST_F(TrafficTest, ASpawnedCarHeadsForTheNextNodeAndALastNodeWrapsWithALogLine) {
  trafficList();
  Path& p = route(5, 1, 2);
  e().random().seed(3);
  Collider& v = volume();
  for (int i : {1, 4}) {
    // The odds decide when a car appears, so the node is entered until it holds one.
    TrafficNode& n = node(p, i);
    while (!n.SponTrafCar) n.onTriggerEnter(v);
    TrafficCar& car = *n.SponTrafCar->get<TrafficCar>();
    // On the five-node route, node 1 sends its car to node 2, while node 4 gives (4 + 1) % 5 = 0,
    // the first node. Only the second of these is logged as a route's last.
    EXPECT_EQ(car.nextNode.get(), p.waypoint((i + 1) % 5)) << i;
    EXPECT_EQ(car.SponedNode.get(), &n.gameObject());
    // No node has been met yet, so the index is still 0 although nextNode already points further
    // on.
    EXPECT_EQ(car.nodeNum, 0);
  }
  EXPECT_EQ(logged("is its route's last"), 1);
}

TEST_F(TrafficTest, AShortTemplateListSaysSoOnceAndPlacesNoCar) {
  trafficList(10);
  Path& p = route(2, 1, 2);
  e().random().seed(5);
  const int spawned = spawnsIn(node(p, 0), 200);
  // About 100 of the 200 entries win the odds and most of those draw a missing template, yet a
  // single line is logged.
  EXPECT_EQ(logged("TraffPrefs has no template"), 1);
  // Of about 100 hits, those drawn below 10 still come.
  EXPECT_GT(spawned, 5);
  EXPECT_LT(spawned, 40);
}

TEST_F(TrafficTest, ANodeUnderACarSkipsItsChance) {
  trafficList();
  Path& p = route(2, 1, 2);
  GameObject& parked = e().create("Standing");
  parked.setLayer(layers::kTraffic);
  // The box is 4.5 m long and centred at z 1, so it covers z -1.25 to 3.25 and stands over node 0.
  // Moved to z 10 it covers 7.75 to 12.25, clear of the nodes at 0 and 20.
  parked.add<BoxCollider>().size = {2, 1.4f, 4.5f};
  parked.transform().setPosition({0, 0.7f, 1});
  // The physics world must take the box in before the node can find it, and again after the move
  // below.
  frames();
  e().random().seed(5);
  EXPECT_EQ(spawnsIn(node(p, 0), 100), 0);
  parked.transform().setPosition({0, 0.7f, 10});
  frames();
  EXPECT_GT(spawnsIn(node(p, 0), 100), 0);
}

TEST_F(TrafficTest, BusyFlagFollowsTheLastColliderStaying) {
  Path& p = route(2);
  TrafficNode& n = node(p, 0);
  // Each call overwrites the flag, so order matters here: the traffic body raises it, then the
  // volume lowers it again.
  n.onTriggerStay(other("TrafficBody", "collisionTraf"));
  EXPECT_TRUE(n.sponBusy);
  n.onTriggerStay(other("CarSpowner"));
  EXPECT_FALSE(n.sponBusy);
}

// A five-node loop: what the car targets after meeting each node.
TEST_F(TrafficTest, NodesMetSetTheNextTarget) {
  Path& p = route(5);
  Path& foreign = route(3, 2, 2, 50);
  GameObject& root = standInTrafficCar(e(), {}, {1, 0, 0, 0});
  TrafficCar& car = *root.get<TrafficCar>();
  car.pathWay = p.gameObject();
  car.nextNode = p.waypoint(1);
  frames();  // set-up: reads the node count
  // The wrap-around cases below rest on this count, so the test stops if the set-up frame did not
  // read it.
  ASSERT_EQ(car.nodeCount, 5);
  TrafficColl& coll = *root.findChild("TrafficBody")->get<TrafficColl>();
  struct Case { int nodeNumBefore; GameObject* met; int expected; const char* what; };
  for (Case c : {Case{0, p.waypoint(0), 1, "its spawn node"}, {1, p.waypoint(1), 2, "in turn"},
                 {4, p.waypoint(4), 0, "the last: round to the first"},
                 {4, p.waypoint(2), 0, "heading for the last: the first, whatever is met"},
                 {2, foreign.waypoint(1), 0, "another route's node: back to the first"},
                 {2, p.waypoint(4), 0, "its own last met out of turn: round, not past the end"}}) {
    // Setting the index by hand makes each case stand alone, whatever target the case before it
    // left behind.
    car.nodeNum = c.nodeNumBefore;
    coll.onTriggerEnter(*c.met->get<Collider>());
    EXPECT_EQ(car.nodeNum, c.expected) << c.what;
    EXPECT_EQ(car.nextNode.get(), p.waypoint(c.expected)) << c.what;
  }
  coll.onTriggerEnter(other("Wall"));
  EXPECT_EQ(car.nodeNum, 0) << "only nodes count";
}

TEST_F(TrafficTest, SlowNodesCapTheSpeedUntilAFastNodeAndPushOnlyBelowIt) {
  Path& p = route(3);
  node(p, 1).typeNode = 2;
  // At x 10 the car stands beside the route, out of reach of the node boxes, so the only nodes it
  // meets are those passed in by hand.
  GameObject& root = standInTrafficCar(e(), {10, 0, 0}, {1, 0, 0, 0});
  TrafficCar& car = *root.get<TrafficCar>();
  car.pathWay = p.gameObject();
  car.nextNode = p.waypoint(1);
  TrafficColl& coll = *root.findChild("TrafficBody")->get<TrafficColl>();
  frames();
  coll.onTriggerEnter(*p.waypoint(1)->get<Collider>());
  frames();
  EXPECT_EQ(car.maxSpeed, 20);
  RigidBody& rb = *root.get<RigidBody>();
  // The same 25 serves both halves of the test: it is above the slow limit of 20 and below the
  // fast limit of 80.
  rb.setVelocity({0, 0, 25});
  frames();
  EXPECT_FALSE(car.pushing()) << "above 20 after a slow node";
  coll.onTriggerEnter(*p.waypoint(2)->get<Collider>());
  frames();
  EXPECT_EQ(car.maxSpeed, 80);
  EXPECT_TRUE(car.pushing());
}

TEST_F(TrafficTest, FrontSensorFlagsByTag) {
  struct Case { const char* tag; bool enterH, enterL, exitH; };
  for (Case c : {Case{"collisionTraf", true, false, false}, {"crossLight", false, true, false},
                 {"carPlayer", false, true, false}, {"Untagged", false, false, true}}) {
    auto& los = e().create("sensor").add<TrafficLOS>();
    Collider& o = other("thing", c.tag);
    los.onTriggerEnter(o);
    EXPECT_EQ(los.CollH, c.enterH) << c.tag;
    EXPECT_EQ(los.CollL, c.enterL) << c.tag;
    // Both flags are raised first, so a flag found low afterwards was lowered by the exit itself.
    los.CollH = los.CollL = true;
    los.onTriggerExit(o);
    EXPECT_EQ(los.CollH, c.exitH) << c.tag << ": any of the three leaving lowers CollH";
    EXPECT_EQ(los.CollL, std::string(c.tag) == "Untagged" || std::string(c.tag) == "collisionTraf")
        << c.tag << ": a light or the player leaving lowers CollL";
  }
}

TEST_F(TrafficTest, BlockedOrPausedCarsGetNoPushAndPausedOnesNeitherTurnNorSpin) {
  Path& p = route(3, 1, 2);
  GameObject& root = standInTrafficCar(e(), {5, 0, 0}, {1, 0, 0, 0});
  TrafficCar& car = *root.get<TrafficCar>();
  car.pathWay = p.gameObject();
  // The target lies at x 0, z 40 while the car stands at x 5, so it has a reason to turn. That
  // gives the unchanged heading at the end its meaning.
  car.nextNode = p.waypoint(2);
  frames();
  auto& los = *car.trafFrontColl->get<TrafficLOS>();
  struct Case { bool h, l; int pause; bool pushes; };
  for (Case c : {Case{false, false, 0, true}, {true, false, 0, false}, {false, true, 0, false}, {false, false, 1, false}}) {
    los.CollH = c.h;
    los.CollL = c.l;
    g().pauseOn = c.pause;
    // Calling update() directly lets it read the flags just set, with no physics step in between
    // that could change them.
    car.update();
    EXPECT_EQ(car.pushing(), c.pushes) << c.h << c.l << c.pause;
  }
  // Paused as the game pauses (the clock stopped): the heading and the wheels stay.
  g().pauseOn = 1;
  e().time().setTimeScale(0);
  // A rolling speed is given so that wheels which ignored the pause would visibly spin.
  root.get<RigidBody>()->setVelocity({0, 0, 10});
  const glm::quat heading = root.transform().rotation();
  const glm::quat wheel = car.wheelFL->transform().localRotation();
  frames(10);
  EXPECT_EQ(root.transform().rotation(), heading);
  EXPECT_EQ(car.wheelFL->transform().localRotation(), wheel);
}

TEST_F(TrafficTest, TouchingTrafficLeavesBothDestroyedAndTheVolumeLeavingRemovesThem) {
  Path& p = route(3);
  GameObject& a = standInTrafficCar(e(), {0, 0, 0}, {1, 0, 0, 0});
  // The bodies are 4.4 m long and their centres 4.2 m apart, so they overlap by 0.2 m from the
  // start, and the first car also moves toward the second.
  GameObject& b = standInTrafficCar(e(), {0, 0, 4.2f}, {1, 0, 0, 0});
  for (GameObject* o : {&a, &b}) {
    o->get<TrafficCar>()->pathWay = p.gameObject();
    o->get<TrafficCar>()->SponedNode = p.waypoint(0);
  }
  // The node is made to hold the car so that the last check can see the reference emptied.
  node(p, 0).SponTrafCar = a;
  a.get<RigidBody>()->setVelocity({0, 0, 5});
  frames(20);
  EXPECT_TRUE(a.get<TrafficCar>()->destroyed);
  EXPECT_TRUE(b.get<TrafficCar>()->destroyed);
  other("Wall", "mapCollision");
  // The reference tells whether the object still exists; using the plain one after the destroying
  // frame would touch a dead object.
  Ref<GameObject> gone(a);
  a.findChild("TrafficBody")->get<TrafficColl>()->onTriggerExit(volume());
  frames();
  EXPECT_FALSE(gone);
  EXPECT_FALSE(node(p, 0).SponTrafCar) << "its node may spawn again";
}

}  // namespace
}  // namespace dd::test
