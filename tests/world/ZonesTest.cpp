/*
 * Checks the world's small scripts by what they leave in the HUD, the scene and shared state.
 * Trigger and collision callbacks are called directly with hand-made objects, so no physics
 * contact has to be staged. Frames are run where a script works per frame or waits for time to
 * pass. The expected results depend on object names, tags and the values in g(), which each test
 * sets before the call.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "world/CityClosed.h"
#include "world/Game.h"
#include "world/MArrow.h"
#include "world/MinimapIco.h"
#include "world/Props.h"
#include "world/ScoreZone.h"
#include "world/WorldFixture.h"
#include "world/hud/GameGUI.h"

namespace dd::test {
namespace {

class ZonesTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    GameObject& hud = e().create("GAMEGUI");
    gui_ = &hud.add<GameGUI>();
    gui_->BonusText = e().create("Bonus", &hud).add<Text>();
    gui_->AnimTextScore = e().create("BonusAnim", &hud).add<Animator>();
    GameObject& sc = e().create("GameSC");
    game_ = &sc.add<Game>();
    game_->ReturnCarBut = e().create("ReturnCarBut");
    // Starts hidden, so seeing it active later proves the zone switched it on.
    game_->ReturnCarBut->setActive(false);
    zone_ = &e().create("ScoreZone").add<ScoreZone>();
  }
  // Passers differ only in name and tag, so a different reaction to two of them comes from one of
  // those.
  Collider& passer(const char* name, const char* tag) {
    GameObject& o = e().create(name);
    o.setTag(tag);
    return o.add<BoxCollider>();
  }
  // Plain pointers to components the engine owns; they must not be used after TearDown.
  GameGUI* gui_ = nullptr;
  Game* game_ = nullptr;
  ScoreZone* zone_ = nullptr;
};

TEST_F(ZonesTest, NearMissBonusesByRule) {
  struct Case { float speed; bool drift; bool collided; float gain; const char* text; };
  // The figures fit speed times 3 for a fast pass and speed times 12 for a drift. At 200 while
  // drifting both are added, 600 + 2400, but the text shows the drift part alone. At 170 only the
  // drift pays, and 180 without drift pays nothing, so the speed bonus starts above 180. A
  // collision cancels both.
  for (Case c : {Case{200, true, false, 600 + 2400, "+2400"}, {200, false, false, 600, "+600"},
                 {170, true, false, 2040, "+2040"}, {170, false, false, 0, ""},
                 {200, true, true, 0, ""}, {180, false, false, 0, ""}}) {
    // Score and text are cleared for each case, so the gain is read from zero and an empty text
    // means nothing was written.
    gui_->drivescore = 0;
    gui_->BonusText->text = "";
    g().carSpeed = c.speed;
    g().drift = c.drift;
    g().carCollided = c.collided;
    zone_->onTriggerExit(passer("TrafficCar", "collisionTraf"));
    EXPECT_EQ(gui_->drivescore, c.gain) << c.speed << " " << c.drift << " " << c.collided;
    EXPECT_EQ(gui_->BonusText->text, c.text);
  }
}

TEST_F(ZonesTest, OnlyTrafficPaysAndTheBonusPopPlaysFromTheStart) {
  // Fast enough to earn the speed bonus, so the wall's zero comes from what it is and not from the
  // speed.
  g().carSpeed = 250;
  zone_->onTriggerExit(passer("Wall", "Untagged"));
  EXPECT_EQ(gui_->drivescore, 0);
  gui_->AnimTextScore->setEnabled(false);  // a pause disabled it
  zone_->onTriggerExit(passer("TrafficCar", "collisionTraf"));
  EXPECT_TRUE(gui_->AnimTextScore->enabled());
}

TEST_F(ZonesTest, WalkingPlayerInTheZoneIsOfferedTheCar) {
  // Carries the same tag as the wall above, so the zone has to know the player by name.
  Collider& player = passer("PLAYER", "Untagged");
  zone_->onTriggerStay(player);
  EXPECT_TRUE(game_->ReturnCarBut->activeSelf());
  zone_->onTriggerExit(player);
  EXPECT_FALSE(game_->ReturnCarBut->activeSelf());
}

TEST_F(ZonesTest, PropHitTwiceIsRemovedFiveSecondsAfterTheFirstHit) {
  GameObject& cone = e().create("Cone");
  cone.setTag("props");
  auto& sound = cone.add<AudioSource>();
  sound.setClip(std::make_shared<AudioClip>("hit", std::vector<float>(4410, 0.1f), 44100));
  auto& prop = cone.add<Props>();
  // The name marks this as the player's car; buildStandInCar gives its collision part the same
  // one.
  GameObject& car = e().create("collider");
  Collision hit;
  hit.gameObject = &car;
  // Turns false once the cone is destroyed, while cone and prop would then be dangling references.
  Ref<GameObject> alive(cone);

  GameObject& other = e().create("TrafficBody");
  Collision traffic;
  traffic.gameObject = &other;
  prop.onCollisionEnter(traffic);
  EXPECT_FALSE(prop.destroyed) << "only the player's car knocks props";

  prop.onCollisionEnter(hit);
  EXPECT_TRUE(prop.destroyed);
  seconds(2);
  // The second hit at 2 s must not restart the countdown: the cone still stands at 2 + 2.9 = 4.9 s
  // and is gone at 5.1 s. A restarted timer would keep it until 7 s.
  prop.onCollisionEnter(hit);
  seconds(2.9f);
  EXPECT_TRUE(alive);
  seconds(0.2f);
  EXPECT_FALSE(alive);
}

TEST_F(ZonesTest, BarrierLeavesInTheFirstFrameAtItsLevel) {
  GameObject& barrier = e().create("Barrier");
  barrier.add<CityClosed>().lvlopen = 10;
  g().pl_lvl = 9;
  frames(3);
  EXPECT_TRUE(barrier.activeSelf());
  // Reaching the level exactly is enough, and one frame must do it. The barrier is deactivated
  // rather than destroyed, so the reference stays usable.
  g().pl_lvl = 10;
  frames(1);
  EXPECT_FALSE(barrier.activeSelf());
}

TEST_F(ZonesTest, MinimapIconFollowsTheTargetsYawAndKeepsItWithoutOne) {
  GameObject& icon = e().create("Icon");
  icon.add<MinimapIco>();
  frames(1);
  glm::quat untouched = icon.transform().rotation();
  // glm takes w first, so this is the identity rotation: without a target the icon is not even
  // pitched.
  EXPECT_EQ(untouched, glm::quat(1, 0, 0, 0));
  GameObject& target = e().create("Target");
  target.transform().setEulerAngles({0, 40, 0});
  g().carTarget = target;
  frames(1);
  // Pitched 270 the Euler angles read back ambiguously; compare where the icon points.
  glm::quat want = eulerToQuat({270, 0, 40});
  // Two axes are compared because one alone would miss a spin around itself.
  expectVec(icon.transform().rotation() * kUp, want * kUp);
  expectVec(icon.transform().rotation() * kRight, want * kRight);
  g().carTarget.reset();
  // Turning the dropped target to 90 shows that the icon holds 40 and no longer reads it.
  target.transform().setEulerAngles({0, 90, 0});
  frames(1);
  expectVec(icon.transform().rotation() * kRight, want * kRight);
}

TEST_F(ZonesTest, ArrowTurnsSmoothlyTowardTheDestinationOnTheGround) {
  GameObject& arrow = e().create("Arrow");
  auto& a = arrow.add<MArrow>();
  frames(1);  // no destination: nothing moves
  EXPECT_EQ(arrow.transform().rotation(), glm::quat(1, 0, 0, 0));
  GameObject& dest = e().create("Dest");
  dest.transform().setPosition({100, 50, 0});  // due +x, high above: only the yaw counts
  a.DestZone = dest;
  frames(1);
  // Wrapped so that a turn the wrong way, such as 350, reads as -10 and fails the check below. A
  // value strictly between 0 and 90 means one frame covers part of the turn.
  float yaw = wrapAngle180(arrow.transform().eulerAngles().y);
  EXPECT_GT(yaw, 0);
  EXPECT_LT(yaw, 90);
  seconds(3);
  expectVec(arrow.transform().forward(), {1, 0, 0}, 1e-3f);
  // Straight above leaves no horizontal direction to aim at. The exact comparison below also fails
  // on NaN, which normalizing a zero vector would produce.
  dest.transform().setPosition(arrow.transform().position() + glm::vec3(0, 5, 0));
  glm::quat before = arrow.transform().rotation();
  frames(1);
  EXPECT_EQ(arrow.transform().rotation(), before) << "straight above: keeps its heading";
}

}  // namespace
}  // namespace dd::test
