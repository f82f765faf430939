/*
 * Runs the open world from flags in MainGameState and GameState, which its steps share. start
 * resets those flags and spawns the owned car; each update then works out driving or walking, and
 * which objects show, from the current flags, so other code changes the world by changing them. A
 * mission car is instantiated separately, while the owned car stays referenced in PCar_debug, from
 * which the methods that end a mission bring it back.
 */
#include "world/Game.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Wiring.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "state/GameConstants.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "state/carshopGUI.h"
#include "vehicle/CameraBut.h"
#include "vehicle/CarPhysUpd.h"
#include "world/CarDressing.h"
#include "world/MArrow.h"
#include "world/Show.h"

namespace dd {

namespace {


// A template for the car number, or null; a number without one is logged once per spawn.
const Template* templateFor(Engine& e, int carNumber) {
  GameObject* holder = e.find("MainGame");
  carshopGUI* shop = holder ? holder->get<carshopGUI>() : nullptr;
  if (!shop) {
    e.log().error("world", "no car catalogue on \"MainGame\"; no car spawned");
    return nullptr;
  }
  // An entry inside the list can still be empty, so both the range and the template are checked;
  // either failure leads to the starter car.
  auto valid = [&](int n) {
    return n >= 0 && n < static_cast<int>(shop->CarShopList.size()) &&
           static_cast<bool>(shop->CarShopList[static_cast<size_t>(n)]);
  };
  if (valid(carNumber)) return &shop->CarShopList[static_cast<size_t>(carNumber)];
  e.log().warn("world", "car " + std::to_string(carNumber) + " has no template; using car " +
                            std::to_string(kStarterCar));
  // The starter car can be missing as well, so callers must handle null.
  return valid(kStarterCar) ? &shop->CarShopList[kStarterCar] : nullptr;
}

// A car placed for driving wears the models of the view the player left it in (the view is
// saved, the car is built for the outside).
void dressForView(Engine& e, GameObject* car) {
  // Accepts a null car, because MCarSpown passes on whatever its reference holds.
  if (auto* phys = car ? car->get<CarPhysUpd>() : nullptr) CameraBut::dressModels(*phys, mainGame(e).CameraType);
}

glm::quat usableRotation(const glm::quat& q) {
  // A rotation never written stays all zero; place such a car unturned.
  float len = glm::length(glm::vec4(q.x, q.y, q.z, q.w));
  // Dividing by the length also makes a stored rotation of another length usable: (0, 0, 0, 2)
  // becomes (0, 0, 0, 1).
  return len < 1e-6f ? glm::quat(1, 0, 0, 0) : q / len;
}

}  // namespace

glm::vec3 Game::spawnPosition() { return kSpawnPosition; }
glm::vec3 Game::spawnEuler() { return {0, kSpawnYawDeg, 0}; }
// Only 0 picks the first destination; every other number, negative ones included, gives the
// second.
glm::vec3 Game::destinationPosition(int missionPos) {
  return missionPos == 0 ? kDestinations[0] : kDestinations[1];
}

void Game::start() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  GameState& w = gameState(e);
  g.numScene = NumScene::World;
  reportMissing(*this, "Game",
                {{"cam1", bool(cam1)}, {"cam2", bool(cam2)},
                 {"PlayerController", bool(PlayerController)}, {"ExitCarBut", bool(ExitCarBut)},
                 {"DestZone1", bool(DestZone1)}, {"DZ1_spoint", bool(DZ1_spoint)},
                 {"MArrowS", bool(MArrowS)}, {"ParkMisCars", bool(ParkMisCars)}});
  for (const Ref<GameObject>& cam : {cam1, cam2})
    if (GameObject* o = cam.get())
      if (auto* c = o->get<Camera>()) c->farClip = g.w_distance;
  e.shared<RenderSettings>().ambientOcclusion = g.ssao;
  // Must come before mission_pos is cleared below, or the zone would go to the first destination
  // every time.
  if (GameObject* zone = DestZone1.get()) zone->transform().setPosition(destinationPosition(w.mission_pos));
  w.mission_pos = 0;
  w.PLCarSpowned = false;
  w.cameraDrag = false;
  resetWorld();
  PlayerCarSpown();
}

// The resets shared by the creation step and the respawns after a mission.
void Game::resetWorld() {
  MainGameState& g = mainGame(engine());
  GameState& w = gameState(engine());
  g.onMission = false;
  w.RadarZoneEntered = false;
  w.mission_carNum = 0;
  w.MissionPreStarted = false;
  w.missionPassed = true;
  w.missionCarEnter = 0;
  w.missionPreStart = MissionPhase::FreeRide;
  // Drops any input still held, so it does not carry over into the next drive. Clearing
  // CameraPlayer also ends walking, since switchDrivingOrWalking reads it.
  g.CameraPlayer = g.accel = g.accelIn = g.brake = g.handbrake = false;
  g.reverse = 0;
  g.steerside = 0;
  w.eventType = 0;
  w.eventNTime = 0;
  w.carhealth = 100;
}

void Game::PlayerCarSpown() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  GameState& w = gameState(e);
  const Template* t = templateFor(e, g.carnum);
  w.MissionPreStarted = false;
  // Without a template the car references and PLCarSpowned keep their values; after start that
  // means PLCarSpowned stays false.
  if (!t) return;
  GameObject& car = e.instantiate(*t, kSpawnPosition, eulerToQuat(spawnEuler()));
  spownCar = car;
  PCar = car;
  // bringBackPlayerCar restores spownCar from this reference, so it must keep pointing at the
  // owned car during a mission.
  w.PCar_debug = car;
  dressOwnedCar();
  dressForView(e, &car);
  w.PLCarSpowned = true;
}

void Game::dressOwnedCar() {
  if (GameObject* car = spownCar.get()) dd::dressOwnedCar(engine(), *car);
}

void Game::update() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  GameState& w = gameState(e);
  show(ExitCarBut, g.carSpeed < kLeaveCarSpeed && !w.MissionPreStarted);
  switchDrivingOrWalking();
  showByPhase();
  if (GameObject* paint = e.find("CarColor")) {
    glm::vec3 p = paint->transform().position();
    p.y -= kMarkerDrop;
    for (const Ref<GameObject>& marker : {plcarIco, plcarIcoMap})
      if (GameObject* m = marker.get()) m->transform().setPosition(p);
  }
  if (w.missionPreStart == MissionPhase::Event) {
    if (MArrow* arrow = MArrowS.get()) arrow->DestZone = DestZoneEvent;
  } else {
    // A failed run's destination must not stay out to be reached (and paid) later.
    show(DestZoneEvent, false);
  }
}

void Game::switchDrivingOrWalking() {
  MainGameState& g = mainGame(engine());
  GameObject* player = PlayerController.get();
  auto* controller = player ? player->get<CharacterController>() : nullptr;
  // A missing camera target counts as walking too, so the player object stays active until a car
  // supplies one.
  bool onFoot = g.CameraPlayer || !g.carTarget;
  show(plcarIco, onFoot);
  show(plcarIcoMap, onFoot);
  if (onFoot) {
    if (controller) controller->setEnabled(true);
    if (player) player->setActive(true);
    return;
  }
  if (player) player->setActive(false);
  if (controller) controller->setEnabled(false);
  // While driving, the hidden player is carried along at the seat every frame, so on leaving the
  // car it appears at the seat's latest pose. The walking branch returns earlier and never moves
  // it.
  if (GameObject* seat = engine().find("PlayerPos"))
    if (player)
      player->transform().setPositionAndRotation(seat->transform().position(),
                                                 seat->transform().rotation());
}

void Game::showByPhase() {
  MainGameState& g = mainGame(engine());
  GameState& w = gameState(engine());
  if (w.missionPreStart == MissionPhase::Mission) {
    show(DestZone1, true);
    if (MArrow* arrow = MArrowS.get()) arrow->DestZone = DestZone1;
  }
  // Compares by enum order: every phase from Mission upward counts as being on a mission.
  // Reordering MissionPhase would change what is hidden here.
  if (w.missionPreStart >= MissionPhase::Mission) {
    show(ParkMisCars, false);
    show(EventsFold, false);
    g.onMission = true;
    return;
  }
  show(ParkMisCars, true);
  show(EventsFold, true);
  show(DestZone1, false);
  g.onMission = false;
  // Refilled every frame outside a mission, so each mission begins with full health.
  w.carhealth = 100;
}

// Shared by the passed and failed endings. resetWorld leaves PCar_debug and carTarget alone, so
// the owned car can still be found afterwards, and the callers hand back the camera target
// themselves.
void Game::bringBackPlayerCar() {
  GameState& w = gameState(engine());
  resetWorld();
  spownCar = w.PCar_debug;
  show(spownCar, true);
  dressForView(engine(), spownCar.get());
}

// Does not move the car, unlike PlayerCarSpownAfterMission. With CameraPlayer cleared and
// carTarget restored, the next update chooses driving, provided PCarTarget is set.
void Game::PlayerCarSpownFailedMission() {
  MainGameState& g = mainGame(engine());
  GameState& w = gameState(engine());
  bringBackPlayerCar();
  g.carTarget = w.PCarTarget;
  g.handbrake = false;
}

void Game::PlayerCarSpownAfterMission() {
  MainGameState& g = mainGame(engine());
  GameState& w = gameState(engine());
  bringBackPlayerCar();
  // If "MainCar" or the spawn point is missing, the car stays where it is, but the camera target
  // is still handed back.
  if (GameObject* body = engine().find("MainCar"))
    if (GameObject* point = DZ1_spoint.get())
      body->transform().setPositionAndRotation(point->transform().position(),
                                               point->transform().rotation());
  g.carTarget = w.PCarTarget;
}

// Only moves the car: the world flags, the view and the camera target stay as they are.
void Game::PlayerCarSpownAfterEvent() {
  if (GameObject* body = engine().find("MainCar"))
    if (GameObject* point = SpownPointEvent.get())
      body->transform().setPositionAndRotation(point->transform().position(),
                                               point->transform().rotation());
}

// Expects mission_carNum, MCarSpownPos and MCarSpownRot to be filled in first. resetWorld sets
// mission_carNum to 0, so it must not run between filling them in and this call.
void Game::MCarSpown() {
  Engine& e = engine();
  GameState& w = gameState(e);
  const Template* t = templateFor(e, w.mission_carNum);
  // mSpownCar keeps its earlier value when no template is found.
  if (!t) return;
  w.mSpownCar = e.instantiate(*t, w.MCarSpownPos, usableRotation(w.MCarSpownRot));
  dressForView(e, w.mSpownCar.get());
}

}  // namespace dd
