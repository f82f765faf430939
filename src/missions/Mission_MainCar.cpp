/*
 * Keeps the signs of a parked mission car up to date. start() looks up the cameras and the unlock
 * list that update() reads later. A traffic collision sets destroyed and swaps the icons at once,
 * and from then on update() blinks the lights, besides turning the icon and showing the unlocked
 * label a single time.
 */
#include "missions/Mission_MainCar.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "missions/CarUnlocks.h"
#include "state/MainGameState.h"
#include "state/carshopGUI.h"
#include "world/Game.h"
#include "world/Show.h"

namespace dd {

namespace {

constexpr const char* kTrafficTag = "collisionTraf";
constexpr glm::vec3 kWorldDown{0, -1, 0};

// The tag may sit on the object hit or on the body it belongs to, and either pointer may be null.
bool isTraffic(const Collision& c) {
  if (c.gameObject && c.gameObject->tag() == kTrafficTag) return true;
  return c.rigidbody && c.rigidbody->gameObject().tag() == kTrafficTag;
}

}  // namespace

void Mission_MainCar::start() {
  Engine& e = engine();
  mainGame = e.find("MainGame");
  mainList = mainGame;
  gameSC = e.find("GameSC");
  if (GameObject* sc = gameSC.get())
    if (Game* game = sc->get<Game>()) {
      gameCamera1 = game->cam1;
      gameCamera2 = game->cam2;
    }
  // Checked once here, so that a bad number logs once and reads locked every frame after.
  if (unlocks::entry(e, mission_carNum) < 0) deliveredShown_ = true;
  if (GameObject* holder = mainList.get()) unlockList_ = holder->get<carshopGUI>();
}

bool Mission_MainCar::unlocked() const {
  const carshopGUI* shop = unlockList_.get();
  // A negative number becomes a huge size_t and fails the range check, so it reads as locked
  // instead of indexing before the list.
  auto n = static_cast<size_t>(mission_carNum);
  return shop && n < shop->CarsOpened.size() && shop->CarsOpened[n] == 1;
}

void Mission_MainCar::update() {
  faceCamera();
  if (destroyed) blinkAlarm(engine().time().deltaTime());
  if (!deliveredShown_ && unlocked()) {
    show(cardelivered_t, true);
    deliveredShown_ = true;
  }
}

void Mission_MainCar::faceCamera() {
  GameObject* icon = carIco.get();
  if (!icon) return;
  const Ref<GameObject>& cam = dd::mainGame(engine()).CameraType == 1 ? gameCamera1 : gameCamera2;
  GameObject* c = cam.get();
  if (!c) return;
  glm::vec3 eye = c->transform().position();
  glm::vec3 away = eye - icon->transform().position();
  // Squared lengths are compared, which spares a root. The default 1e30f squares to infinity, so
  // by default no distance is too far.
  if (glm::dot(away, away) > iconTurnRangeM * iconTurnRangeM) return;
  icon->transform().lookAt(eye, kWorldDown);
}

void Mission_MainCar::blinkAlarm(float dt) {
  Lcounter += dt;
  // Lcounter runs from 0 to 0.8 s: lights off below 0.4, on above it, then back to 0.
  if (Lcounter < kBlinkHalfS) show(signalLights, false);
  if (Lcounter > kBlinkHalfS) show(signalLights, true);
  if (Lcounter > 2 * kBlinkHalfS) Lcounter = 0;
}

void Mission_MainCar::onCollisionEnter(const Collision& collision) {
  if (!isTraffic(collision)) return;
  destroyed = true;
  CarDestryed();
}

void Mission_MainCar::CarDestryed() {
  show(carIco_key, false);
  show(carIco_off, true);
  show(MapcarIco1, false);
  show(MapcarIco2, false);
}

}  // namespace dd
