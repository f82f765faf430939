// The city's other cars in the real world scene, played headless.
#include <cmath>

#include "content/cars/TrafficCars.h"
#include "content/city/Autopilot.h"
#include "content/city/CityData.h"
#include "content/scenes/AutopilotDriver.h"
#include "content/scenes/ScenarioFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/RigidBody.h"
#include "traffic/EnemyCar.h"
#include "traffic/TrafficCar.h"
#include "world/hud/GameGUI.h"

namespace dd::test {
namespace {

class TrafficPlayTest : public ScenarioFixture {
 protected:
  GameObject* car() { return e().find("MainCar"); }
  std::vector<TrafficCar*> traffic() {
    std::vector<TrafficCar*> out;
    for (GameObject* body : e().findAllWithTag("collisionTraf"))
      if (TrafficCar* c = body->getInParent<TrafficCar>()) out.push_back(c);
    return out;
  }
};

// The volume around the driven car fills the streets ahead and clears what it leaves.
TEST_F(TrafficPlayTest, TrafficLivesAroundTheDrivenCarOnly) {
  launch("3", true);
  seconds(25);
  const glm::vec3 at = car()->transform().position();
  const glm::vec3 ahead = car()->transform().forward();
  int inFront = 0;
  const std::vector<TrafficCar*> cars = traffic();
  ASSERT_FALSE(cars.empty());
  for (TrafficCar* c : cars) {
    const glm::vec3 d = c->transform().position() - at;
    EXPECT_LT(std::abs(d.x), 185.0f) << "left behind, it should be gone";
    EXPECT_LT(std::abs(d.z), 185.0f);
    inFront += glm::dot(d, ahead) > 0;
    EXPECT_TRUE(std::isfinite(c->carSpeed));
  }
  EXPECT_GT(inFront, 0);
  const nlohmann::json dump = e().dumpState();
  EXPECT_EQ(dump["traffic"]["cars"].get<int>() + dump["traffic"]["destroyed"].get<int>(), int(cars.size()));
}

// A real traffic car beside the lane, passed at speed: one collider, one bonus.
TEST_F(TrafficPlayTest, ATrafficCarPassedCloseAtSpeedPaysOnce) {
  launch("3");
  seconds(1);
  Transform& t = car()->transform();
  GameObject& other = e().instantiate(trafficCarTemplate(0), t.position() + t.forward() * 40.0f + t.right() * 3.4f,
                                      t.rotation());
  other.get<RigidBody>()->isKinematic = true;
  other.get<TrafficCar>()->setEnabled(false);
  GameGUI& hud = *e().find("GAMEGUI")->get<GameGUI>();
  seconds(0.5);
  ASSERT_FALSE(g().carCollided);
  const float before = hud.drivescore;
  car()->get<RigidBody>()->setVelocity(t.forward() * 85.0f);
  frames(60);
  const float paid = hud.drivescore - before;
  EXPECT_GT(paid, 180 * 3);
  EXPECT_LT(paid, 2 * 200 * 3) << "a single collider pays a single bonus";
}

// Put beside an enemy's place, the player is hunted: the enemy wakes and closes in.
TEST_F(TrafficPlayTest, AnEnemyWakesAndClosesIn) {
  launch("3");
  seconds(1);
  const std::vector<GameObject*> enemies = e().findAllWithTag("enemyCar");
  ASSERT_FALSE(enemies.empty());
  GameObject& enemy = *enemies.front();
  const glm::vec3 from = enemy.transform().position() - enemy.transform().forward() * 45.0f + glm::vec3(0, 0.5f, 0);
  car()->get<RigidBody>()->setPose(from, enemy.transform().rotation());
  car()->get<RigidBody>()->setVelocity({});
  seconds(0.5);
  EnemyCar& hunter = *enemy.get<EnemyCar>();
  EXPECT_TRUE(hunter.enemyZone);
  const float startM = glm::distance(enemy.transform().position(), car()->transform().position());
  seconds(4);
  EXPECT_LT(hunter.playerDistance, startM - 10) << "it closed in";
  EXPECT_TRUE(std::isfinite(hunter.playerDistance));
}

// A wreck in the lane the autopilot drives, on streets cleared of all other cars: it stops
// behind it and, once it is plain the wreck stays, goes round it without touching it.
TEST_F(TrafficPlayTest, TheAutopilotGoesRoundAWreckInItsLaneWithoutTouchingIt) {
  constexpr float kWreckAheadM = 40;
  launch("3", true);
  e().find("CarSpowner")->setActive(false);
  frames(2);
  const Transform& t = car()->transform();
  const glm::vec3 forward = t.forward();
  const city::CityData& city = *e().find("Autopilot")->get<AutopilotDriver>()->city;
  const city::LanePlan plan = city::RoutePlanner(city.roads).planLane(t.position(), city.destinations[0].position,
                                                                     int(g().pl_lvl), &forward);
  size_t at = 1;
  for (float m = 0; at + 1 < plan.points.size() && m < kWreckAheadM; ++at)
    m += glm::distance(plan.points[at], plan.points[at - 1]);
  ASSERT_LT(at + 1, plan.points.size());
  const glm::vec3 along = glm::normalize(plan.points[at + 1] - plan.points[at]);
  const glm::quat facing = eulerToQuat({0, yawOf(along), 0});
  GameObject& wreck = e().instantiate(trafficCarTemplate(0), plan.points[at] + glm::vec3(0, 0.5f, 0), facing);
  wreck.get<TrafficCar>()->destroyed = true;
  wreck.get<TrafficCar>()->rotationVector = facing;  // with no route it would turn north
  bool stoodBehind = false;
  for (double start = now(); now() - start < 45; ) {
    frames(1);
    ASSERT_FALSE(g().carCollided) << "touched at " << now() - start << " s";
    const glm::vec3 fromWreck = t.position() - wreck.transform().position();
    stoodBehind |= glm::dot(fromWreck, along) < 0 && glm::length(car()->get<RigidBody>()->velocity()) < 0.5f;
    if (glm::dot(fromWreck, along) > 15) break;
  }
  EXPECT_TRUE(stoodBehind);
  EXPECT_GT(glm::dot(t.position() - wreck.transform().position(), along), 15) << "it went round";
}

}  // namespace
}  // namespace dd::test
