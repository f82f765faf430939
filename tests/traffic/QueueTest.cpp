// Real traffic cars on a straight road with a crossing's stop box: they queue at red and
// go at green.
#include "content/cars/TrafficCars.h"
#include "engine/physics/WheelCollider.h"
#include "traffic/TrafficCLight.h"
#include "traffic/TrafficFixture.h"

namespace dd::test {
namespace {

class QueueTest : public TrafficFixture {
 protected:
  // Gravity is turned back on because the base fixture zeroes it, and these cars stand on real
  // wheels. The ground box is 1 m thick and centred at y -0.5, so its top is at y 0; it runs from
  // z -200 to 600, well past the stop box.
  QueueTest() {
    e().system<PhysicsWorld>()->gravity = {0, -9.81f, 0};
    GameObject& ground = e().create("Ground");
    ground.add<BoxCollider>().size = {200, 1, 800};
    ground.transform().setPosition({0, -0.5f, 200});
  }
  TrafficCar& carAt(Path& p, float z, int next) {
    // The template index is next * 7, so targets 2 and 1 pick templates 14 and 7, two different
    // draws. The identity rotation faces the car along +z, the way the route runs.
    GameObject& o = e().instantiate(trafficCarTemplate(next * 7), {0, 0, z}, {1, 0, 0, 0});
    TrafficCar& c = *o.get<TrafficCar>();
    c.pathWay = p.gameObject();
    c.nextNode = p.waypoint(next);
    return c;
  }
};

TEST_F(QueueTest, CarsQueueAtRedAndGoAtGreen) {
  Path& p = route(12);
  GameObject& crossing = e().create("Crossing");
  auto& lights = crossing.add<TrafficCLight>();
  lights.CLigh_A = e().create("CLigh_A", &crossing);
  lights.CLigh_B = e().create("CLigh_B", &crossing);
  // CLigh_A starts off and CLigh_B on, and the stop box hangs under CLigh_B, so the crossing
  // begins closed to the cars.
  lights.CLigh_A->setActive(false);
  GameObject& stop = e().create("stop", lights.CLigh_B.get());
  stop.setTag("crossLight");
  stop.transform().setPosition({0, 0, 70});
  auto& box = stop.add<BoxCollider>();
  box.isTrigger = true;
  // Centred at z 70 and 2 m deep, the box spans z 69 to 71. A held car must stay below 68.
  box.size = {4, 2, 2};
  box.center = {0, 1, 0};
  TrafficCar& first = carAt(p, 30, 2);
  TrafficCar& second = carAt(p, 16, 1);
  // 360 frames are 6 s, still before the change at 7 s. The 240 frames further down end at 10 s,
  // which leaves about 3 s of green.
  frames(60 * 6);
  EXPECT_FALSE(first.destroyed || second.destroyed);
  EXPECT_LT(first.carSpeed, 0.5f);
  EXPECT_LT(second.carSpeed, 0.5f);
  // Both positions are copied here because the last checks measure the second car's progress from
  // where it queued.
  const float firstZ = first.transform().position().z, secondZ = second.transform().position().z;
  EXPECT_LT(firstZ, 70 - 2) << "held before the stop line";
  EXPECT_GT(firstZ, 50) << "it drove up to it";
  EXPECT_LT(secondZ, firstZ - 4) << "queued behind, not into it";
  EXPECT_TRUE(first.brakeLamps->activeSelf());
  frames(60 * 4);  // green after 7 s
  EXPECT_GT(first.transform().position().z, 75);
  EXPECT_GT(second.transform().position().z, secondZ + 10);
  EXPECT_FALSE(first.destroyed || second.destroyed);
  EXPECT_FALSE(first.brakeLamps->activeSelf());
}

// Every template is what the drivers and the near-miss zone expect of it.
TEST_F(QueueTest, TemplatesCarryTheirPartsAndOneTaggedBody) {
  for (int k = 0; k < TrafficList::kTemplateDraws; ++k) {
    GameObject& t = e().instantiate(trafficCarTemplate(k), {float(k) * 10, 0, -100});
    TrafficCar* driver = t.get<TrafficCar>();
    // A template without a driver has to end the test here, since the next line dereferences it.
    ASSERT_NE(driver, nullptr) << k;
    EXPECT_TRUE(driver->trafFrontColl && driver->trafFrontColl->get<TrafficLOS>()) << k;
    int tagged = 0;
    // Triggers with the same tag are left out, so the count covers solid bodies alone.
    for (Collider* c : t.getAllInChildren<Collider>()) tagged += c->gameObject().tag() == "collisionTraf" && !c->isTrigger;
    EXPECT_EQ(tagged, 1) << k;
    EXPECT_EQ(t.getAllInChildren<TrafficColl>().size(), 1u) << k;
    GameObject& parked = e().instantiate(parkedCarTemplate(k), {float(k) * 10, 0, -200});
    EXPECT_EQ(parked.tag(), "parkedCar");
    for (Collider* c : parked.getAllInChildren<Collider>()) EXPECT_NE(c->gameObject().tag(), "collisionTraf");
  }
  GameObject& enemy = e().instantiate(enemyCarTemplate(32), {0, 0, -300});
  EXPECT_EQ(enemy.tag(), "enemyCar");
  EXPECT_EQ(enemy.getAllInChildren<WheelCollider>().size(), 4u);
}

}  // namespace
}  // namespace dd::test
