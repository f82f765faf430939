// The world's events played headless with the real city, car and HUD: a delivery from a spot
// to its destination, a run that times out and one wrecked, a zone held to completion, and
// zones, radars and tickets keeping their state across reloads of the world and restarts.
#include <set>

#include "content/city/Autopilot.h"
#include "content/city/CityData.h"
#include "content/scenes/AutopilotDriver.h"
#include "content/scenes/MainGameObject.h"
#include "content/scenes/ScenarioFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/RigidBody.h"
#include "events/MEvent.h"
#include "events/MNetState.h"
#include "events/MRadar.h"
#include "events/MTickets.h"
#include "state/MainGameState.h"
#include "world/Game.h"
#include "world/hud/GameGUI.h"

namespace dd::test {
namespace {

class EventsPlayTest : public ScenarioFixture {
 protected:
  void enterWorld() {
    e().scenes().load(3);
    frames(31);  // the car settles on its wheels
    ASSERT_NE(e().find("MainCar"), nullptr);
  }
  // Puts the driven car, standing, at an object's place.
  void carTo(const char* objectName) {
    GameObject* target = e().find(objectName);
    ASSERT_NE(target, nullptr) << objectName;
    auto* body = e().find("MainCar")->get<RigidBody>();
    body->setPose(target->transform().position() + glm::vec3(0, 0.6f, 0), target->transform().rotation());
    body->setVelocity(glm::vec3(0));
    body->setAngularVelocity(glm::vec3(0));
    frames(40);  // lands and stands
  }
  // A new run of the game that loads the save first, as the start screen does.
  void restartFromSave() {
    launch("empty");
    ensureMainGame(e());
    e().find("MainGame")->get<SaveSystem>()->LoadGame();
    enterWorld();
  }
  GameGUI& hud() { return *e().find("GAMEGUI")->get<GameGUI>(); }
  int inventory() {
    return g().pl_keys_2 + g().pl_keys_3 + g().pl_keys_4 + g().pl_repair + g().pl_money / 50000;
  }
  template <class T>
  std::vector<T*> all() {
    std::vector<T*> out;
    for (const auto& o : e().objects())
      if (!o->destroyed())
        for (T* c : o->getAll<T>()) out.push_back(c);
    return out;
  }
};

TEST_F(EventsPlayTest, ADeliveryPaysOnceAndRunsThatTimeOutOrAreWreckedFail) {
  launch("empty");
  enterWorld();
  carTo("EventStart 0");
  ASSERT_TRUE(e().find("StartEventBut")) << "the car standing in the spot is offered the run";
  ASSERT_TRUE(tap("StartEventBut"));
  ASSERT_EQ(w().missionPreStart, 3);
  EXPECT_TRUE(e().find("MissionTimer"));
  EXPECT_FALSE(e().find("EventStart 0")) << "spots hide during a run";
  int before = inventory();
  carTo("EventDestination 0");
  EXPECT_TRUE(e().find("MesEventPassed"));
  seconds(2.1);
  EXPECT_EQ(w().missionPreStart, 0);
  EXPECT_EQ(inventory(), before + 1) << "one reward for the package";
  EXPECT_TRUE(e().find("EventReward"));
  EXPECT_FALSE(e().find("MissionTimer"));
  EXPECT_FALSE(e().find("EventDestination 0"));

  for (const char* ending : {"wreck", "time"}) {
    carTo("EventStart 1");
    ASSERT_TRUE(tap("StartEventBut")) << ending;
    ASSERT_EQ(w().missionPreStart, 3) << ending;
    if (std::string(ending) == "wreck") {
      w().carhealth = 1;
    } else {
      hud().mainTimer = hud().missionTime - 0.05f;
    }
    frames(2);
    EXPECT_EQ(w().missionPreStart, 0) << ending;
    EXPECT_TRUE(e().find("MesEventFailed")) << ending;
    EXPECT_FALSE(e().find("EventDestination 1")) << ending << ": a failed run's destination goes";
    EXPECT_FALSE(e().find("MissionTimer")) << ending;
  }
}

// The autopilot at the wheel: the run started in its spot, the car is put on the route's last
// stretch (the whole drive is long for a test), and the autopilot takes it into the
// destination by the roads, stops there and the run pays after its two-second closing.
TEST_F(EventsPlayTest, TheAutopilotDeliversAPackageAndStopsThere) {
  constexpr float kLastStretchM = 180;
  launch("empty", true);
  enterWorld();
  GameObject* pilot = e().find("Autopilot");
  ASSERT_NE(pilot, nullptr);
  pilot->setActive(false);  // the player parks in the spot and presses start
  carTo("EventStart 0");
  ASSERT_TRUE(tap("StartEventBut"));
  ASSERT_EQ(w().missionPreStart, 3);
  GameObject* destination = e().find("GameSC")->get<Game>()->DestZoneEvent.get();
  ASSERT_NE(destination, nullptr);
  const glm::vec3 goal = destination->transform().position();
  auto* body = e().find("MainCar")->get<RigidBody>();
  const city::RoutePlanner planner(pilot->get<AutopilotDriver>()->city->roads);
  const std::vector<glm::vec3> lane = planner.plan(body->transform().position(), goal);
  ASSERT_GT(lane.size(), 2u);
  size_t from = lane.size() - 2;
  for (float leftM = 0; from > 0 && leftM < kLastStretchM; --from) leftM += glm::distance(lane[from], lane[from - 1]);
  const glm::vec3 along = glm::normalize(lane[from + 1] - lane[from]);
  body->setPose(lane[from] + glm::vec3(0, 0.6f, 0), eulerToQuat({0, yawOf(along), 0}));
  body->setVelocity(glm::vec3(0));
  body->setAngularVelocity(glm::vec3(0));
  frames(20);
  pilot->setActive(true);
  const int before = inventory();
  const double start = now();
  while (w().missionPreStart == 3 && !hud().eventArrived && now() - start < 60) frames(1);
  ASSERT_TRUE(hud().eventArrived) << "ended " << glm::distance(body->transform().position(), goal) << " m off after "
                                  << now() - start << " s";
  EXPECT_GT(hud().missionTime - hud().mainTimer, 0) << "in time";
  seconds(1.5);
  EXPECT_LT(glm::length(body->velocity()), 2) << "it stops at the destination";
  seconds(0.6);
  EXPECT_EQ(w().missionPreStart, 0);
  EXPECT_EQ(inventory(), before + 1) << "one reward for the package";
}

TEST_F(EventsPlayTest, ZonesRadarsAndTicketsKeepTheirStateAcrossReloadsAndRestarts) {
  launch("empty");
  enterWorld();
  // The content: one "collider" and one "ScoreZone", both the driven car's; every zone and
  // radar index inside the daily 0..31, tickets above it, no index used twice.
  for (const char* part : {"collider", "ScoreZone"}) {
    int count = 0;
    for (const auto& o : e().objects())
      if (o->name() == part && o->activeInHierarchy() && !o->destroyed()) {
        ++count;
        EXPECT_EQ(&o->transform().root().gameObject(), &e().find("MainCar")->transform().root().gameObject());
      }
    EXPECT_EQ(count, 1) << part;
  }
  std::set<int> used;
  for (MNetState* z : all<MNetState>()) {
    EXPECT_TRUE(z->netNum >= 0 && z->netNum < 32);
    EXPECT_TRUE(used.insert(z->netNum).second);
  }
  for (MRadar* r : all<MRadar>()) {
    EXPECT_TRUE(r->radarNum >= 0 && r->radarNum < 32);
    EXPECT_TRUE(used.insert(r->radarNum).second);
  }
  for (MTickets* t : all<MTickets>()) {
    EXPECT_TRUE(t->numTicket >= 40 && t->numTicket < 100);
    EXPECT_TRUE(used.insert(t->numTicket).second);
  }
  ASSERT_EQ(all<MNetState>().size(), 20u);
  ASSERT_EQ(all<MRadar>().size(), 12u);

  MNetState* zone = all<MNetState>().front();
  const int zoneIndex = zone->netNum;
  carTo(zone->gameObject().name().c_str());
  seconds(10.2);
  EXPECT_NEAR(g().netstates_a[size_t(zoneIndex)], 1500, 1) << "held ten seconds";
  MRadar* radar = all<MRadar>().front();
  const int radarIndex = radar->radarNum;
  g().dailyRadar_a[size_t(radarIndex)] = 700;
  MTickets* ticket = all<MTickets>().front();
  const int ticketIndex = ticket->numTicket;
  carTo(ticket->gameObject().name().c_str());
  EXPECT_EQ(g().netstates_a[size_t(ticketIndex)], 1.0f) << "picked up";

  auto expectLocked = [&](const char* when) {
    for (MNetState* z : all<MNetState>())
      if (z->netNum == zoneIndex) {
        EXPECT_TRUE(z->netDestroyed) << when;
        EXPECT_FALSE(z->netIcon_map->activeSelf()) << when;
      }
    for (MRadar* r : all<MRadar>())
      if (r->radarNum == radarIndex) {
        EXPECT_TRUE(r->radarPassed) << when;
      }
    for (MTickets* t : all<MTickets>())
      if (t->numTicket == ticketIndex) {
        EXPECT_FALSE(t->gameObject().activeSelf()) << when;
      }
  };
  e().find("MainGame")->get<SaveSystem>()->SaveGame();
  enterWorld();
  expectLocked("after a reload");

  // A restart: the save brings back cooldowns and the collected flag.
  restartFromSave();
  expectLocked("after a restart");

  // A ticket picked up but never saved is there again after a restart.
  MTickets* second = nullptr;
  for (MTickets* t : all<MTickets>())
    if (t->numTicket != ticketIndex && t->gameObject().activeSelf()) second = t;
  ASSERT_NE(second, nullptr);
  const int secondIndex = second->numTicket;
  carTo(second->gameObject().name().c_str());
  EXPECT_EQ(g().netstates_a[size_t(secondIndex)], 1.0f);
  restartFromSave();
  for (MTickets* t : all<MTickets>())
    if (t->numTicket == secondIndex) {
      EXPECT_TRUE(t->gameObject().activeSelf()) << "lost with the unsaved run";
    }
}

}  // namespace
}  // namespace dd::test
