// Playing the world scene headless: the spawn, getting out and back in, pause, the mission
// countdown and pay-out, props and near misses, with the real city, car and HUD.
#include <algorithm>
#include <cmath>
#include <functional>

#include "content/hud/MinimapResolution.h"
#include "content/scenes/ScenarioFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "state/colorsGUI.h"
#include "vehicle/CarPhysUpd.h"
#include "world/Game.h"
#include "world/Props.h"
#include "world/hud/GameGUI.h"

namespace dd::test {
namespace {

class WorldPlayTest : public ScenarioFixture {
 protected:
  // From an empty scene, so that the shared state can be set before the world is built.
  void enterWorld(const std::function<void()>& before = {}) {
    launch("empty");
    if (before) before();
    e().scenes().load(3);
    frames(31);  // the car settles on its wheels
    ASSERT_NE(car(), nullptr);
  }
  GameObject* car() { return e().find("MainCar"); }
  GameGUI& hud() { return *e().find("GAMEGUI")->get<GameGUI>(); }
  Game& game() { return *e().find("GameSC")->get<Game>(); }
  float dB(const char* param) {
    float v = 1;
    e().shared<AudioMixer>().getFloat(param, v);
    return v;
  }
};

TEST_F(WorldPlayTest, OwnedCarStandsAtTheSpawnDressedAndTheWalkerIsParked) {
  enterWorld([this] {
    g().carcolornum = 21;
    g().susplift = 0.5f;
  });
  glm::vec3 p = car()->transform().position();
  EXPECT_NEAR(p.x, 2471, 0.5);
  EXPECT_NEAR(p.z, -1747, 0.5);
  EXPECT_NEAR(wrapAngle180(car()->transform().eulerAngles().y), 180, 1.0);
  auto* paints = e().find("MainGame")->get<colorsGUI>();
  EXPECT_EQ(e().find("CarColor")->get<MeshRenderer>()->sharedMaterial(0), paints->ColorMat[21]);
  EXPECT_NEAR(e().find("CarSuspBody")->transform().localPosition().y, 0.5f, 1e-5);
  EXPECT_EQ(w().missionPreStart, 0);
  EXPECT_EQ(w().carhealth, 100);
  EXPECT_EQ(g().numScene, 3);
  EXPECT_FALSE(e().find("PlayerController")) << "hidden while driving";
  EXPECT_FALSE(g().carCollided) << "the car appearing on the parked walker is no crash";
  EXPECT_TRUE(e().find("ExitCarBut")) << "a car standing still can be left";
}

TEST_F(WorldPlayTest, TheMinimapPictureIsAsSharpAsTheMinimapIsShown) {
  struct Case {
    float shownPx;
    int side;
  };
  for (const Case& c : {Case{0, 64}, Case{100, 128}, Case{225, 256}, Case{330, 352}, Case{4000, 512},
                        Case{std::nanf(""), 512}})
    EXPECT_EQ(MinimapResolution::sideFor(c.shownPx), c.side) << c.shownPx;
  enterWorld();
  auto* camera = e().find("MinimapCamera")->get<Camera>();
  GameObject* view = e().find("Minimap");
  const auto corners = view->get<RectTransform>()->worldCorners();
  const float shown = glm::distance(corners[0], corners[1]);
  ASSERT_TRUE(camera->targetTexture);
  EXPECT_EQ(camera->targetTexture->width, MinimapResolution::sideFor(shown)) << "shown " << shown << " px";
  EXPECT_LT(camera->targetTexture->width, MinimapResolution::kMaxPx) << "a 1280x720 screen shows it smaller";
  EXPECT_EQ(view->get<Image>()->renderTexture, camera->targetTexture) << "the image shows the new picture";
}

TEST_F(WorldPlayTest, GettingOutWalkingAndGettingBackIn) {
  enterWorld();
  ASSERT_TRUE(tap("ExitCarBut"));
  frames(2);
  EXPECT_TRUE(g().CameraPlayer);
  EXPECT_FALSE(e().find("MainGUI"));
  EXPECT_TRUE(e().find("PlayerGUI"));
  EXPECT_FALSE(e().find("driver"));
  EXPECT_FALSE(e().find("Sounds")) << "the car falls silent";
  EXPECT_FALSE(car()->get<CarPhysUpd>()->enabled());
  GameObject* walker = e().find("PlayerController");
  ASSERT_NE(walker, nullptr);
  EXPECT_TRUE(e().find("plcarIco")) << "the car's markers show while on foot";
  frames(10);
  EXPECT_TRUE(e().find("ReturnCarBut")) << "standing beside the car offers the way back";

  glm::vec3 start = walker->transform().position();
  e().input().pushKey("a", true);  // away from the car's side
  seconds(2);
  e().input().pushKey("a", false);
  frames(5);
  EXPECT_GT(glm::distance(walker->transform().position(), start), 8);
  EXPECT_FALSE(e().find("ReturnCarBut")) << "out of the car's zone";

  e().input().pushKey("d", true);
  seconds(2);
  e().input().pushKey("d", false);
  frames(10);
  ASSERT_TRUE(tap("ReturnCarBut"));
  frames(2);
  EXPECT_FALSE(g().CameraPlayer);
  EXPECT_TRUE(e().find("MainGUI"));
  EXPECT_FALSE(e().find("PlayerGUI"));
  EXPECT_FALSE(e().find("PlayerController"));
  EXPECT_TRUE(e().find("Sounds"));
  EXPECT_TRUE(car()->get<CarPhysUpd>()->enabled());
}

TEST_F(WorldPlayTest, PauseFreezesTimeAndSilencesTheWorld) {
  enterWorld();
  ASSERT_TRUE(tap("PauseBut"));
  frames(2);
  EXPECT_EQ(e().time().timeScale(), 0);
  EXPECT_EQ(dB("EngineVol"), -80);
  EXPECT_EQ(dB("GameSoundVol"), -80);
  EXPECT_TRUE(e().find("PauseGUI"));
  EXPECT_FALSE(e().find("MainGUI"));
  glm::vec3 p = car()->transform().position();
  e().input().pushKey("w", true);
  seconds(1);
  EXPECT_EQ(car()->transform().position(), p) << "no physics while paused";
  ASSERT_TRUE(tap("ResumeBut"));
  seconds(1);
  EXPECT_EQ(e().time().timeScale(), 1);
  EXPECT_EQ(dB("EngineVol"), 0);
  EXPECT_GT(glm::distance(car()->transform().position(), p), 0.5f) << "throttle works again";
}

TEST_F(WorldPlayTest, MissionCountdownWreckFailureAndAPassedMissionPayingOnce) {
  enterWorld();
  GameGUI& gui = hud();
  w().missionPreStart = MissionPhase::Mission;
  gui.missionTime = 65.5f;
  gui.mainTimer = 0;
  gui.timerHealthOn = true;
  frames(1);
  EXPECT_EQ(gui.missionTimer_t->text, "1:05");
  EXPECT_TRUE(e().find("MissionTimer"));
  EXPECT_TRUE(e().find("ConditionBar"));

  w().carhealth = 1;
  frames(1);
  EXPECT_NEAR(gui.mainTimer, gui.missionTime - 1, 1e-4) << "the wreck leaves one second";
  seconds(1.2);
  EXPECT_EQ(w().missionPreStart, 0) << "one second left, then the failure";
  EXPECT_TRUE(e().find("MesMissionFailed"));
  EXPECT_TRUE(e().find("MainGUI"));
  EXPECT_EQ(w().carhealth, 100);

  g().pl_lvl = 5;
  int money = g().pl_money;
  const int savesBefore = saves();  // the world started on its own saved the first defaults
  gui.missionPassedRLT();
  int rewardsMoney = (gui.randInt1 == 8) + (gui.randInt2 == 8);
  EXPECT_EQ(g().pl_money, money + 200000 + 50000 * rewardsMoney);
  EXPECT_EQ(saves(), savesBefore + 1);
  EXPECT_EQ(saveFile()["pl_money"], g().pl_money);
  gui.missionPassedRLT();
  EXPECT_EQ(g().pl_money, money + 200000 + 50000 * rewardsMoney);
  EXPECT_EQ(saves(), savesBefore + 1);
}

TEST_F(WorldPlayTest, APropHitByTheCarGoesFiveSecondsLater) {
  enterWorld();
  Transform& t = car()->transform();
  GameObject& cone = e().create("TestCone");
  cone.setTag("props");
  cone.setLayer(layers::kProps);
  cone.transform().setPosition(t.position() + t.forward() * 6.0f + glm::vec3(0, 0.5f, 0));
  cone.add<BoxCollider>().size = {1, 1, 1};
  cone.add<RigidBody>().mass = 8;
  auto& prop = cone.add<Props>();
  Ref<GameObject> alive(cone);
  car()->get<RigidBody>()->setVelocity(t.forward() * 12.0f);
  double hitAt = -1;
  for (int i = 0; i < 120 && hitAt < 0; ++i) {
    frames(1);
    if (prop.destroyed) hitAt = now();
  }
  ASSERT_GT(hitAt, 0) << "the car reached the prop";
  seconds(4.8);
  EXPECT_TRUE(alive);
  seconds(0.4);
  EXPECT_FALSE(alive);
}

// The street's props, lamp posts and signal poles, all made with the city: the car at 60 km/h
// shown knocks each over (a signal pole with its lamps) and drives on, hardly slowed, where a
// post in the walls stopped it dead; each goes like any prop. A tree trunk stays, but a car
// held on the throttle against it slides off, however square it met it, and never stands.
TEST_F(WorldPlayTest, StreetFurnitureNeverStopsTheCarDead) {
  enterWorld();
  Transform& t = car()->transform();
  const glm::vec3 spawn = t.position();
  const glm::quat spawnRotation = t.rotation();
  auto* body = car()->get<RigidBody>();
  const PhysicsWorld& physics = *e().system<PhysicsWorld>();
  enum class Facing { AcrossTheRoad, AlongTheRoad, Anywhere };  // how to drive at it
  struct Case {
    const char* post;
    Facing facing;
  };
  for (const Case& c : {Case{"prop", Facing::Anywhere}, Case{"lamp post", Facing::AcrossTheRoad},
                        Case{"signal pole", Facing::AlongTheRoad}}) {
    SCOPED_TRACE(c.post);
    body->setPose(spawn, spawnRotation);
    body->setVelocity(glm::vec3(0));
    frames(2);
    // A prop can stand anywhere along the street, so it is met from a side with a clear run
    // up to it and on past it at the height of the car's body (no shelter, hedge or other prop).
    auto clearRun = [&](const glm::vec3& foot, const glm::vec3& along) {
      const glm::quat turn = glm::quatLookAt(-along, glm::vec3(0, 1, 0));
      const glm::vec3 body(0, 0.9f, 0);
      return !physics.checkBox(foot - along * 8.0f + body, {1.2f, 0.5f, 6.5f}, turn) &&
             !physics.checkBox(foot + along * 7.5f + body, {1.2f, 0.5f, 6.0f}, turn);
    };
    const glm::vec3 sides[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<GameObject*> posts;
    for (GameObject* o : e().findAllWithTag("props"))
      if (o->name() == c.post) posts.push_back(o);
    std::sort(posts.begin(), posts.end(), [&](GameObject* a, GameObject* b) {
      return glm::distance(a->transform().position(), spawn) < glm::distance(b->transform().position(), spawn);
    });
    GameObject* post = nullptr;
    glm::vec3 side(1, 0, 0);
    for (GameObject* o : posts) {
      if (c.facing != Facing::Anywhere) {
        post = o;
        break;
      }
      for (const glm::vec3& s : sides)
        if (!post && clearRun(o->transform().position(), s)) post = o, side = s;
      if (post) break;
    }
    ASSERT_NE(post, nullptr);
    Ref<GameObject> alive(*post);
    GameObject* lamp = post->findChild("green lamp");
    const glm::vec3 foot = post->transform().position();
    const glm::vec3 facing = post->transform().forward();
    const glm::vec3 along = c.facing == Facing::AcrossTheRoad ? glm::normalize(glm::cross(glm::vec3(0, 1, 0), facing))
                            : c.facing == Facing::AlongTheRoad ? -facing
                                                               : side;
    const glm::vec3 across = glm::cross(glm::vec3(0, 1, 0), along);
    // Half a metre off the car's middle: its nose meets the post.
    const glm::vec3 start = foot - along * 14.0f + across * 0.5f;
    body->setPose({start.x, foot.y + 0.1f, start.z}, glm::quatLookAt(-along, glm::vec3(0, 1, 0)));
    frames(1);
    body->setVelocity(along * 28.8f);
    e().input().pushKey("w", true);
    float slowest = 1e9f;
    float pastM = 0;
    for (int i = 0; i < 90; ++i) {
      frames(1);
      pastM = glm::dot(t.position() - foot, along);
      // Past a crossing the car meets its far kerb: only the hit counts here.
      if (i > 5 && pastM < 12) slowest = std::min(slowest, g().carSpeed / 1.2f);
    }
    e().input().pushKey("w", false);
    EXPECT_GT(pastM, 12) << "past the post";
    EXPECT_GT(slowest, 45) << "km/h shown at the worst of the hit";
    EXPECT_TRUE(post->get<Props>()->destroyed) << "hit";
    const float leanDeg = glm::degrees(std::acos(glm::clamp(post->transform().up().y, -1.0f, 1.0f)));
    if (c.facing != Facing::Anywhere) {
      EXPECT_GT(leanDeg, 30) << "the post falls";
    }
    if (lamp) {
      EXPECT_LT(lamp->transform().position().y - foot.y, 3.5f) << "its lamps with it";
    }
    if (lamp) {  // the removal of props is timed elsewhere; here the lamps go with their pole
      seconds(5);
      EXPECT_FALSE(alive) << "and goes like a prop";
    }
  }

  GameObject* trunk = nullptr;
  for (GameObject* o : e().findAllWithTag("mapCollision"))
    if (o->name() == "trunk" && (!trunk || glm::distance(o->transform().position(), spawn) <
                                               glm::distance(trunk->transform().position(), spawn)))
      trunk = o;
  ASSERT_NE(trunk, nullptr);
  const glm::vec3 foot = trunk->transform().position();
  const glm::vec3 along{0, 0, 1}, across{1, 0, 0};
  for (float offM : {0.0f, 0.3f, 0.7f}) {
    SCOPED_TRACE(testing::Message() << "trunk, " << offM << " m off the middle");
    const glm::vec3 start = foot - along * 12.0f + across * offM;
    body->setPose({start.x, foot.y + 0.1f, start.z}, glm::quatLookAt(-along, glm::vec3(0, 1, 0)));
    body->setVelocity(glm::vec3(0));
    frames(20);
    body->setVelocity(along * 11.0f);
    e().input().pushKey("w", true);
    int standing = 0;
    for (int i = 0; i < 180; ++i) {
      frames(1);
      standing += g().reverse == 0;
    }
    e().input().pushKey("w", false);
    EXPECT_LT(standing, 20) << "frames standing (\"N\") with the throttle held";
    EXPECT_GT(glm::distance(t.position(), foot), 10) << "gone on";
  }
}

TEST_F(WorldPlayTest, TrafficPassedCloseAtSpeedPaysANearMissBonus) {
  enterWorld();
  Transform& t = car()->transform();
  // A traffic car parked just beside the lane, 30 m ahead.
  GameObject& traffic = e().create("TrafficCar");
  traffic.setTag("collisionTraf");
  traffic.transform().setPositionAndRotation(t.position() + t.forward() * 30.0f + t.right() * 3.2f +
                                                 glm::vec3(0, 0.8f, 0),
                                             t.rotation());
  traffic.add<BoxCollider>().size = {1.8f, 1.4f, 4.2f};
  auto& body = traffic.add<RigidBody>();
  body.isKinematic = true;
  seconds(1);  // past the second in which landing at the spawn counts as a touch
  ASSERT_FALSE(g().carCollided);
  float before = hud().drivescore;
  car()->get<RigidBody>()->setVelocity(t.forward() * 85.0f);  // 212 speed units, coasting
  for (int i = 0; i < 60; ++i) {
    frames(1);
  }
  EXPECT_GT(hud().drivescore - before, 180 * 3) << "at least the fast-pass bonus";
  EXPECT_EQ(hud().BonusText->text.substr(0, 1), "+");
}

}  // namespace
}  // namespace dd::test
