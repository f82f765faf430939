// Missions played headless in the real world scene: the parked cars, the key start, the code
// device worked by a player who only reads the screen, delivery and the reload, a traffic
// hit, and the cars going and coming back with the connection.
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "content/scenes/MainGameObject.h"
#include "content/scenes/ScenarioFixture.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "missions/Mission_MainCar.h"
#include "state/LocalServer.h"
#include "state/MainGame.h"
#include "state/carshopGUI.h"
#include "world/Game.h"
#include "world/hud/GameGUI.h"

namespace dd::test {
namespace {

// Plays missions by moving objects, tapping buttons and letting time run, then checks the shared
// mission state in w(), the player's state in g() and what the screen shows. A test calls
// enterWorld() first, then walkTo() a parked car, and starts it with a key or by cracking its
// lock. After about three seconds the player is driving that car, and driveInto() the destination
// zone ends the mission. Pointers to parked cars do not outlast a start or a reload, so tests copy
// the numbers they need beforehand.
void expectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The parked cars depend on the connection check, so the fixture owns the server that answers it
// and can take it away during a test.
class MissionPlayTest : public ScenarioFixture {
 protected:
  // The world with the connectivity check answered by a local server, so the cars are out.
  void enterWorld(const std::function<void()>& before = {}) {
    // The server has to be up and its address stored before launch, so that the very first check
    // already goes to it.
    server_ = std::make_unique<LocalServer>(200);
    checkUrl_ = server_->url();
    launch("empty");
    ensureMainGame(e());  // its check runs from here on
    waitForConnection(true);
    // Runs once the main game exists but before the world loads. This is the place to change
    // unlocked cars, because the world reads them when it places the parked ones.
    if (before) before();
    e().scenes().load(3);
    frames(31);
    ASSERT_NE(e().find("MainCar"), nullptr);
  }
  // The next check is brought up to now (the wait between checks is not what these tests
  // are about), and its answer, which comes in real time, is waited for in real time.
  void waitForConnection(bool online) {
    g().checkConnectionTimer = MainGame::kCheckIntervalS;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Frames advance game time while the reply arrives in real time, so the loop mixes both. The
    // 30 s limit turns a reply that never comes into a failed check instead of a hang.
    while (g().connectionResult != online && std::chrono::steady_clock::now() < until) {
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(g().connectionResult, online);
  }
  // Skips objects that are destroyed or inactive. A ruined car, marked by the component's own
  // `destroyed` field, is still listed as long as its object is active.
  std::vector<Mission_MainCar*> parkedCars() {
    std::vector<Mission_MainCar*> out;
    for (auto& o : e().objects())
      if (!o->destroyed() && o->activeInHierarchy())
        if (auto* c = o->get<Mission_MainCar>()) out.push_back(c);
    return out;
  }
  // Returns the first match in the engine's object order, or null if there is none. Rare cars are
  // those numbered 107 and up, and they are left out unless asked for.
  Mission_MainCar* carOfKind(int kind, bool rare = false) {
    for (Mission_MainCar* c : parkedCars())
      if (c->mission_type == kind && (c->mission_carNum >= 107) == rare) return c;
    return nullptr;
  }
  GameGUI& hud() { return *e().find("GAMEGUI")->get<GameGUI>(); }
  Game& game() { return *e().find("GameSC")->get<Game>(); }
  // Works because find passes over inactive objects. Hidden ones are reached through findChild on
  // their parent instead.
  bool shown(const char* name) { return e().find(name) != nullptr; }

  // Out of the car and into the car's start zone, beside its door.
  void walkTo(Mission_MainCar& car) {
    // When the player is still driving, the car is left first and two frames pass, so that the
    // walker is there to be found.
    if (!g().CameraPlayer) {
      ASSERT_TRUE(tap("ExitCarBut"));
      frames(2);
    }
    const Transform& t = car.missionCarMainGroup->transform();
    GameObject* walker = e().find("PlayerController");
    ASSERT_NE(walker, nullptr);
    // Places the walker 2.3 to the car's right, whichever way it is parked, and slightly above the
    // ground. The frames that follow let the start zone notice it.
    walker->transform().setPosition(t.position() + t.right() * 2.3f + glm::vec3(0, 0.1f, 0));
    frames(6);
  }
  // A started mission's car, dropped into the destination zone.
  void driveInto(GameObject& zone) {
    // MainCar is the mission's car only after a start, so this must not be called before one. The
    // car is set 0.6 above the zone and drops in.
    GameObject* car = e().find("MainCar");
    ASSERT_NE(car, nullptr);
    car->transform().setPosition(zone.transform().position() + glm::vec3(0, 0.6f, 0));
    frames(3);
  }

  // Destroying it makes the page stop answering, which is how the offline test cuts the
  // connection.
  std::unique_ptr<LocalServer> server_;
};

TEST_F(MissionPlayTest, EverySpotPlacesItsCarAndRareSpotsOnlyWhileLocked) {
  enterWorld([&] {
    auto* shop = e().find("MainGame")->get<carshopGUI>();
    // A short list, as an old save may hold: the rare cars past its end read locked.
    shop->CarsOpened.resize(108);
    // Index 107 is the last one left after the resize to 108, so this is the one rare car that
    // reads as unlocked.
    shop->CarsOpened[107] = 1;
  });
  std::vector<Mission_MainCar*> cars = parkedCars();
  int rare = 0;
  for (Mission_MainCar* c : cars) {
    EXPECT_NE(c->mission_carNum, 107) << "an unlocked rare car is not placed";
    rare += c->mission_carNum >= 107;
    EXPECT_TRUE(c->carIco_key->activeSelf());
    EXPECT_FALSE(c->carIco_off->activeSelf());
  }
  // 93 places less the unlocked rare car gives 92, and the same car missing leaves 4 rare ones.
  EXPECT_EQ(cars.size(), 92u) << "93 places, one rare car already unlocked";
  // Each car's minimap marker is seen from the minimap's camera above: looking down on a
  // ring round its middle, no roof comes before the marker.
  const PhysicsWorld& physics = *e().system<PhysicsWorld>();
  constexpr float kLookFromY = 400, kRingM = 12;
  int hidden = 0;
  for (Mission_MainCar* c : cars) {
    ASSERT_TRUE(c->MapcarIco1->activeInHierarchy());
    const glm::vec3 marker = c->MapcarIco1->transform().position();
    int covered = 0;
    for (int k = 0; k < 8; ++k) {
      // Eight steps of 0.785 radians, about 45 degrees each, go once round the ring.
      const float a = float(k) * 0.785f;
      const glm::vec3 above = marker + glm::vec3(std::cos(a) * kRingM, 0, std::sin(a) * kRingM);
      RaycastHit hit;
      // The ray ends at the marker's height, so a hit means something lies above it. With a marker
      // at height 30 the ray is 370 long.
      covered += physics.raycast({above.x, kLookFromY, above.z}, {0, -1, 0}, kLookFromY - marker.y, hit);
    }
    // Up to two of the eight points may be covered, as when a roof edge cuts the ring; from three
    // on the marker counts as hidden.
    hidden += covered > 2;
  }
  EXPECT_EQ(hidden, 0) << "markers under the roofs of the blocks beside them";
  EXPECT_EQ(rare, 4);
  for (const std::string& line : e().log().lines())
    EXPECT_EQ(line.find("[missions]"), std::string::npos) << "a short list is no error: " << line;
}

TEST_F(MissionPlayTest, AKeyStartSpendsOneKeyOfTheCarsKindOnly) {
  enterWorld();
  struct Case {
    int kind;
    int keys;
    bool starts;
    const char* what;
  };
  // The case that starts a mission comes last, because it uses up the parked car and leaves the
  // player driving.
  const Case cases[] = {
      {2, 0, false, "no key: only the message"},
      {7, 5, false, "a kind no key opens: nothing at all"},
      {3, 1, true, "a car key, pressed twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mission_MainCar* car = carOfKind(c.kind == 7 ? 4 : c.kind);
    ASSERT_NE(car, nullptr);
    // No parked car has a kind without a key, so a car of kind 4 is borrowed and its type changed.
    if (c.kind == 7) car->mission_type = 7;
    // All counters are filled before the tested one is set, so the two others always add up to 10
    // and any key taken from the wrong kind shows up.
    g().pl_keys_2 = g().pl_keys_3 = g().pl_keys_4 = 5;
    int* counter = c.kind == 2 ? &g().pl_keys_2 : c.kind == 3 ? &g().pl_keys_3 : &g().pl_keys_4;
    *counter = c.keys;
    // Copied now, because the parked car is gone by the time the started mission is checked.
    int parkNum = 0, carNum = car->mission_carNum, destination = car->mission_pos;
    // The first case leaves this message up, so it is hidden before each case to show what that
    // case alone does.
    e().find("MISSIONGUI")->findChild("MissionNoKeysMes")->setActive(false);
    walkTo(*car);
    // Read after the walk, since entering the start zone is what sets the place number.
    parkNum = w().ParkMnum;
    ASSERT_TRUE(shown("MissionStartOffer"));
    ASSERT_TRUE(tap("TakeCarBut"));
    // The result is ignored, as the button may no longer take a tap. What matters is that a second
    // press does not spend a second key.
    tap("TakeCarBut");
    EXPECT_EQ(shown("MissionNoKeysMes"), c.kind == 2 && c.keys == 0);
    EXPECT_EQ(*counter, c.starts ? c.keys - 1 : c.keys);
    EXPECT_EQ(g().pl_keys_2 + g().pl_keys_3 + g().pl_keys_4 - *counter, 10) << "other kinds untouched";
    if (!c.starts) {
      EXPECT_EQ(w().missionPreStart, 0);
      EXPECT_FALSE(w().MissionPreStarted);
      continue;
    }
    EXPECT_TRUE(w().MissionPreStarted);
    seconds(2.8);
    EXPECT_EQ(w().missionPreStart, 0) << "the start takes 3 seconds";
    EXPECT_TRUE(shown("MissionStartOffer")) << "the sequence outlives the parked car and the parked walker";
    seconds(0.4);
    EXPECT_EQ(w().missionPreStart, 2);
    EXPECT_FALSE(shown("MissionStartOffer"));
    ASSERT_NE(w().mSpownCar.get(), nullptr);
    EXPECT_EQ(w().mSpownCar->tag(), "playerCar");
    EXPECT_FALSE(g().CameraPlayer) << "the player drives the stolen car";
    // The time limit belongs to the parking place, not to the car, so it is looked up by the place
    // number noted at the zone.
    EXPECT_FLOAT_EQ(hud().missionTime, game().ParkMTimers[size_t(parkNum)]);
    expectVec(game().DestZone1->transform().position(), Game::destinationPosition(destination));
    EXPECT_EQ(w().mission_carNum, carNum);
  }
}

TEST_F(MissionPlayTest, PerfectDeliveryUnlocksPaysSavesAndReloadsWithoutTheRareCar) {
  enterWorld();
  Mission_MainCar* car = carOfKind(2, true);
  ASSERT_NE(car, nullptr);
  // Noted before the start, which removes the parked car this pointer refers to.
  int carNum = car->mission_carNum;
  walkTo(*car);
  ASSERT_TRUE(tap("TakeCarBut"));
  EXPECT_TRUE(shown("MesMissionStart"));
  seconds(3.2);
  ASSERT_EQ(w().missionPreStart, 2);
  EXPECT_FALSE(shown("MesMissionStart")) << "the start message goes by itself";
  EXPECT_TRUE(shown("MissionTimer"));
  int money = g().pl_money;
  // Worked out before the delivery, from the level the player has at that moment. At level 3 it
  // comes to 100000 + 60000 = 160000, and a fractional level is cut to its whole part.
  int pay = 100000 + 20000 * int(g().pl_lvl);
  driveInto(*game().DestZone1);
  // The unlock happens on arrival, before the closing messages have run and before the save on the
  // black screen.
  EXPECT_EQ(e().find("MainGame")->get<carshopGUI>()->CarsOpened[size_t(carNum)], 1);
  EXPECT_TRUE(shown("TextPerfect"));
  EXPECT_TRUE(shown("MesMissionPassed"));
  // The closing: no countdown or arrow comes back after the first second.
  for (int second = 0; second < 3; ++second) {
    seconds(1);
    EXPECT_FALSE(shown("MissionTimer")) << "second " << second + 1 << " of the closing";
    EXPECT_FALSE(shown("ArrowDest")) << "second " << second + 1 << " of the closing";
  }
  EXPECT_FALSE(shown("MesMissionPassed")) << "the passed message goes by itself";
  EXPECT_TRUE(shown("MissionResult"));
  EXPECT_GT(g().pl_money, money);
  EXPECT_EQ(hud().deliveryPay_t->text, std::to_string(pay));
  seconds(6.1);
  EXPECT_TRUE(shown("EndBlackScreen"));
  EXPECT_GT(saves(), 2) << "saved every frame on black";
  EXPECT_EQ(saveFile()["CarsOpened"][size_t(carNum)], 1);
  // The new world has an object of the same name, so finding one proves nothing. This reference
  // turns empty once the old object is destroyed, which shows that the scene really was replaced.
  Ref<GameObject> oldWorld = e().find("GameSC");
  double start = now();
  while (oldWorld && now() - start < 2) frames(1);
  frames(2);
  EXPECT_FALSE(oldWorld) << "the world scene is loaded afresh";
  EXPECT_FALSE(shown("EndBlackScreen")) << "a fresh world";
  EXPECT_EQ(w().missionPreStart, 0);
  for (Mission_MainCar* c : parkedCars()) EXPECT_NE(c->mission_carNum, carNum) << "the rare car is gone";
}

TEST_F(MissionPlayTest, ADeliveryAfterACrashPaysButUnlocksNothing) {
  enterWorld();
  Mission_MainCar* car = carOfKind(4);
  ASSERT_NE(car, nullptr);
  int carNum = car->mission_carNum;
  walkTo(*car);
  ASSERT_TRUE(tap("TakeCarBut"));
  seconds(3.2);
  // Stands for a crash by writing the health directly, so the delivery is no longer perfect
  // without needing a collision.
  w().carhealth = 90;
  int money = g().pl_money;
  driveInto(*game().DestZone1);
  seconds(3.1);
  EXPECT_EQ(e().find("MainGame")->get<carshopGUI>()->CarsOpened[size_t(carNum)], 0);
  EXPECT_FALSE(shown("TextPerfect"));
  // Checks the base pay as a lower limit, since the level can add to it.
  EXPECT_GE(g().pl_money, money + 100000);
}

// The player reads the screen only: the glowing slot and the digit it shows.
class ScreenReader {
 public:
  explicit ScreenReader(Engine& e) : e_(e) {}
  // The digit of the next slot to fill while it glows, or -1.
  int glowingDigit() const {
    // Slots are numbered from 1 and typed_ counts from 0, so with nothing typed yet the reader
    // looks at Slot1.
    GameObject* slot = e_.find("Slot" + std::to_string(typed_ + 1));
    if (!slot) return -1;
    auto* glow = slot->findChild("Glow")->get<Image>();
    if (!glow->enabled()) return -1;
    return std::stoi(slot->findChild("Digit")->get<Text>()->text);
  }
  // To be called after each digit entered; without it the reader would stay on the same slot.
  void typed() { ++typed_; }
  int count() const { return typed_; }

 private:
  Engine& e_;
  int typed_ = 0;
};

TEST_F(MissionPlayTest, TheCodeDeviceCrackedByTouchAndByKeys) {
  enterWorld();
  for (bool byKeys : {false, true}) {
    SCOPED_TRACE(byKeys ? "keys" : "touch");
    if (byKeys) {  // back to free ride, the walker by the next car
      // The first pass ended in the stolen car, which is removed before the player's own car is
      // put back as after a failed mission.
      w().mSpownCar.get() ? e().destroy(*w().mSpownCar) : void();
      game().PlayerCarSpownFailedMission();
      frames(5);
    }
    // Each pass takes a car of another kind, so the one used up by the first pass cannot come
    // back.
    Mission_MainCar* car = carOfKind(byKeys ? 3 : 2);
    ASSERT_NE(car, nullptr);
    int keys = g().pl_keys_2 + g().pl_keys_3 + g().pl_keys_4;
    walkTo(*car);
    ASSERT_TRUE(tap("CrackLockBut"));
    ScreenReader player(e());
    // Stops after 1140 turns even if no slot ever glows. At 60 frames a second that is 19 s, just
    // under the 20 s or so in which the device runs out.
    for (int i = 0; i < 60 * 19 && player.count() < 7; ++i) {
      int digit = player.glowingDigit();
      if (digit < 0) {
        frames(1);
        continue;
      }
      if (byKeys) {
        // Pressed for one frame and released for the next, so that two equal digits in a row count
        // as two presses.
        e().input().pushKey(std::to_string(digit), true);
        frames(1);
        e().input().pushKey(std::to_string(digit), false);
        frames(1);
      } else {
        ASSERT_TRUE(tap(("Key" + std::to_string(digit)).c_str()));
      }
      player.typed();
    }
    ASSERT_EQ(player.count(), 7);
    frames(1);
    EXPECT_TRUE(shown("DevicePassed"));
    seconds(3.1);
    EXPECT_FALSE(shown("CodeDevice"));
    EXPECT_EQ(w().missionPreStart, 2);
    EXPECT_NE(w().mSpownCar.get(), nullptr);
    EXPECT_FALSE(g().CameraPlayer) << "a cracked lock ends with the player driving";
    EXPECT_FALSE(shown("PlayerGUI"));
    // The sum over all three kinds is compared, as cracking must not take a key of any sort.
    EXPECT_EQ(g().pl_keys_2 + g().pl_keys_3 + g().pl_keys_4, keys) << "no key spent";
  }
}

TEST_F(MissionPlayTest, AWrongDigitOrTheTimeOutRuinsTheCar) {
  enterWorld();
  for (bool timeOut : {false, true}) {
    SCOPED_TRACE(timeOut ? "time-out" : "wrong digit");
    // A different kind in each pass keeps the car ruined by the first one from being picked again.
    Mission_MainCar* car = carOfKind(timeOut ? 4 : 2);
    ASSERT_NE(car, nullptr);
    walkTo(*car);
    ASSERT_TRUE(tap("CrackLockBut"));
    if (timeOut) {
      seconds(20.1);
      float bar = e().find("MISSIONGUI")->findChild("AttemptBar")->transform().localScale().x;
      // A full bar is 20 / 43, about 0.465 of its own width, and it must not grow past that when
      // the time has run out.
      EXPECT_NEAR(bar, 20.0f / 43, 0.01f) << "the bar stops where its track ends";
    } else {
      ASSERT_TRUE(tap("Key0"));  // typed during the intro: tested once cracking begins
      ASSERT_TRUE(tap("Key0"));  // two zeros cannot both be right... one of them is wrong
      ASSERT_TRUE(tap("Key1"));
      seconds(2.2);
    }
    EXPECT_TRUE(shown("DeviceFailed"));
    // This is the ruined flag on the component. The object itself stays in the world, so the
    // pointer can still be used for the alarm checks below.
    EXPECT_TRUE(car->destroyed);
    EXPECT_TRUE(car->carIco_off->activeSelf());
    EXPECT_FALSE(car->MapcarIco1->activeSelf());
    seconds(3.1);
    EXPECT_FALSE(shown("CodeDevice"));
    frames(6);
    EXPECT_FALSE(shown("MissionStartOffer")) << "a ruined car offers nothing";
    double blinkStart = now();
    // Waits for the lights to change from whatever state they are in now. If they never do, the
    // loop gives up after 1 s and the check for 0.85 s fails.
    bool lights = car->signalLights->activeSelf();
    while (car->signalLights->activeSelf() == lights && now() - blinkStart < 1) frames(1);
    EXPECT_LT(now() - blinkStart, 0.85) << "the alarm blinks";
    EXPECT_EQ(w().missionPreStart, 0);
  }
}

TEST_F(MissionPlayTest, ATrafficCarThatRamsAParkedCarRuinsIt) {
  enterWorld();
  Mission_MainCar* car = carOfKind(3);
  ASSERT_NE(car, nullptr);
  GameObject& ram = e().create("TrafficCar");
  ram.setTag("collisionTraf");
  // The body starts 4 above the parked car and falls onto it, so the hit comes from the physics
  // itself. The 1.5 s that follow leave room for the fall and the contact.
  ram.transform().setPosition(car->transform().position() + glm::vec3(0, 4, 0));
  ram.add<RigidBody>().mass = 1200;
  ram.add<BoxCollider>().size = {1.8f, 1.2f, 4};
  seconds(1.5);
  EXPECT_TRUE(car->destroyed);
  EXPECT_FALSE(car->carIco_key->activeSelf());
  EXPECT_TRUE(car->carIco_off->activeSelf());
}

TEST_F(MissionPlayTest, OfflineTheCarsGoAndOnlineTheyComeBackButNotFromUnderThePlayer) {
  enterWorld();
  // Kept before the server goes, so that the later one can listen on the same port and the stored
  // address still reaches it.
  int port = server_->port();
  GameObject* cars = e().find("MissionCarsOnline");
  // The group is switched off, not destroyed, so this pointer can be checked all the way through,
  // even when find would no longer return it.
  ASSERT_NE(cars, nullptr);
  Mission_MainCar* car = carOfKind(2);
  walkTo(*car);
  server_.reset();  // the page stops answering
  waitForConnection(false);
  frames(30);
  EXPECT_TRUE(cars->activeSelf()) << "not while the player stands at a car";
  g().CameraPlayer = true;
  // 40 away is well outside the start zone, which lets the cars that were held back go within the
  // next frames.
  e().find("PlayerController")->transform().setPosition(car->transform().position() + glm::vec3(40, 0.2f, 0));
  frames(10);
  EXPECT_FALSE(cars->activeSelf());
  EXPECT_TRUE(shown("NoNetMessage"));
  EXPECT_FALSE(shown("NetIcon"));
  // The same address answers again, so the next check brings back the very group that was hidden.
  server_ = std::make_unique<LocalServer>(200, port);
  waitForConnection(true);
  frames(2);
  EXPECT_TRUE(cars->activeSelf());
  EXPECT_FALSE(shown("NoNetMessage"));
  EXPECT_TRUE(shown("NetIcon"));
}

}  // namespace
}  // namespace dd::test
