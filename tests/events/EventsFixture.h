/*
 * Builds the scene that the event tests share and gives them the means to move the car and read
 * results. Derived fixtures call this SetUp() first, add trigger zones with zoneBox(), and place
 * the car with carAt(); the overlaps take effect as frames run. Rewards are not recorded as they
 * happen but worked out by comparing the live game state with the defaults kept in g0_.
 */
#pragma once
// The world fixture with physics, a HUD and a world controller, and a stand-in car whose
// "collider" carries two boxes like the real car, moved by hand on a kinematic body.
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "world/Game.h"
#include "world/WorldFixture.h"
#include "world/hud/GameGUI.h"

namespace dd::test {

class EventsFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    e().addSystem(std::make_unique<PhysicsWorld>(e()));
    GameObject& hudObject = e().create("GAMEGUI");
    hudObject.add<AudioSource>();
    hud_ = &hudObject.add<GameGUI>();
    for (Ref<GameObject>* o : {&hud_->mainGUI, &hud_->missionTimer, &hud_->arrow_dest, &hud_->mesEventStart,
                               &hud_->mesEventFailed, &hud_->mesEventPassed, &hud_->but_eventin1})
      *o = e().create("hud piece", &hudObject);
    // Hidden at first, so a visible button means that a spot has offered a run.
    hud_->but_eventin1->setActive(false);
    hud_->mesEventStartText = e().create("start text", &hudObject).add<Text>();
    GameObject& sc = e().create("GameSC");
    game_ = &sc.add<Game>();
    hud_->GameSC = game_;
    car_ = &e().create("MainCar");
    car_->transform().setPosition({0, 0, -500});
    GameObject& collider = e().create("collider", car_);
    // The boxes cover z -2.1 to 0.1 and -0.1 to 2.1 and so overlap: one car gives a zone two
    // colliders, which code counting per collider would get wrong.
    for (float z : {-1.0f, 1.0f}) {
      auto& b = collider.add<BoxCollider>();
      b.size = {1.8f, 1.2f, 2.2f};
      b.center = {0, 0.6f, z};
    }
    // Reaches 4 units ahead of the car's origin against 2.1 for the boxes, so it touches a zone
    // before they do.
    GameObject& score = e().create("ScoreZone", car_);
    auto& zone = score.add<BoxCollider>();
    zone.isTrigger = true;
    zone.size = {6, 3, 8};
    body_ = &car_->add<RigidBody>();
    // Kinematic and without gravity, the car stays where setPose() puts it while frames run.
    body_->isKinematic = true;
    body_->useGravity = false;
  }

  // Puts the car somewhere (and leaves it there), with a speed for the telemetry.
  void carAt(const glm::vec3& p, float carSpeed = 0) {
    body_->setPose(p, glm::quat(1, 0, 0, 0));
    g().carSpeed = carSpeed;
  }
  GameObject& zoneBox(const char* name, glm::vec3 at, glm::vec3 size, GameObject* parent = nullptr) {
    GameObject& o = e().create(name, parent);
    o.transform().setPosition(at);
    auto& b = o.add<BoxCollider>();
    b.isTrigger = true;
    b.size = size;
    return o;
  }
  Animation& caption(const char* name, const char* clip) {
    auto& a = e().create(name).add<Animation>();
    // With automatic play off, a playing caption means the code under test started it.
    a.playAutomatically = false;
    a.addClip(std::make_shared<AnimationClip>(clip, 1.0f));
    return a;
  }
  // The bracket sums default minus current, so the factor -1 turns it into items gained; coins add
  // one for each full 50000. One key and 50000 coins more give -1 * -1 + 1 = 2.
  int rewardsGranted() const {
    return (g0_.pl_keys_2 - gs().pl_keys_2 + g0_.pl_keys_3 - gs().pl_keys_3 + g0_.pl_keys_4 - gs().pl_keys_4 +
            g0_.pl_repair - gs().pl_repair) * -1 + (gs().pl_money - g0_.pl_money) / 50000;
  }
  int logLinesWith(std::string_view part) {
    int n = 0;
    for (const std::string& line : e().log().lines()) n += line.find(part) != std::string::npos;
    return n;
  }
  // g() is not const, so the cast lets const methods such as rewardsGranted() read the state; the
  // const result keeps them from changing it.
  const MainGameState& gs() const { return const_cast<EventsFixture*>(this)->g(); }

  GameGUI* hud_ = nullptr;
  Game* game_ = nullptr;
  GameObject* car_ = nullptr;
  RigidBody* body_ = nullptr;
  MainGameState g0_;  // the defaults, to count grants against
};

}  // namespace dd::test
