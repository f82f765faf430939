#include "world/Game.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "state/carshopGUI.h"
#include "state/colorsGUI.h"
#include "state/wheelsGUI.h"
#include "world/MArrow.h"

namespace dd {

namespace {

constexpr glm::vec3 kSpawnPosition{2471, 0, -1747};
constexpr glm::vec3 kSpawnEuler{0, -180, 0};
constexpr glm::vec3 kDestination0{-10541.5f, 2.18f, -5183.7f};
constexpr glm::vec3 kDestination1{5782.9f, 2.95f, 7635};
constexpr float kCamberDegPerLift = 7;  // left wheels lean in by lift x 7 degrees, right out
constexpr int kStarterCar = 155;        // spawned when the stored car number has no template
// Material slots of a wheel that carry the three wheel paints.
constexpr size_t kWheelPaintSlots[3] = {0, 2, 5};

const char* const kWheelMeshes[4] = {"wh_FL_mesh", "wh_FR_mesh", "wh_RL_mesh", "wh_RR_mesh"};
const char* const kCamberNodes[4] = {"WH_FL_ang", "WH_FR_ang", "WH_RL_ang", "WH_RR_ang"};
constexpr float kCamberSign[4] = {1, -1, 1, -1};

void setActive(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}

GameObject* partOf(GameObject& car, const char* name) {
  return car.name() == name ? &car : car.findChild(name);
}

// A template for the car number, or null; a number without one is logged once per spawn.
const Template* templateFor(Engine& e, int carNumber) {
  GameObject* holder = e.find("MainGame");
  carshopGUI* shop = holder ? holder->get<carshopGUI>() : nullptr;
  if (!shop) {
    e.log().error("world", "no car catalogue on \"MainGame\"; no car spawned");
    return nullptr;
  }
  auto valid = [&](int n) {
    return n >= 0 && n < static_cast<int>(shop->CarShopList.size()) &&
           static_cast<bool>(shop->CarShopList[static_cast<size_t>(n)]);
  };
  if (valid(carNumber)) return &shop->CarShopList[static_cast<size_t>(carNumber)];
  e.log().warn("world", "car " + std::to_string(carNumber) + " has no template; using car " +
                            std::to_string(kStarterCar));
  return valid(kStarterCar) ? &shop->CarShopList[kStarterCar] : nullptr;
}

glm::quat usableRotation(const glm::quat& q) {
  // A rotation never written stays all zero; place such a car unturned.
  float len = glm::length(glm::vec4(q.x, q.y, q.z, q.w));
  return len < 1e-6f ? glm::quat(1, 0, 0, 0) : q / len;
}

}  // namespace

glm::vec3 Game::spawnPosition() { return kSpawnPosition; }
glm::vec3 Game::spawnEuler() { return kSpawnEuler; }
glm::vec3 Game::destinationPosition(int missionPos) {
  return missionPos == 0 ? kDestination0 : kDestination1;
}

void Game::start() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  GameState& w = gameState(e);
  g.numScene = 3;
  for (const Ref<GameObject>& cam : {cam1, cam2})
    if (GameObject* o = cam.get())
      if (auto* c = o->get<Camera>()) c->farClip = g.w_distance;
  e.shared<RenderSettings>().ambientOcclusion = g.ssao;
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
  w.missionPreStart = 0;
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
  if (!t) return;
  GameObject& car = e.instantiate(*t, kSpawnPosition, eulerToQuat(kSpawnEuler));
  spownCar = car;
  PCar = car;
  w.PCar_debug = car;
  dressOwnedCar();
  w.PLCarSpowned = true;
}

void Game::dressOwnedCar() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  GameObject* car = spownCar.get();
  GameObject* holder = e.find("MainGame");
  auto* paints = holder ? holder->get<colorsGUI>() : nullptr;
  auto* wheels = holder ? holder->get<wheelsGUI>() : nullptr;
  if (!car || !paints || !wheels) return;
  auto paint = [&](int n) -> MaterialPtr {
    if (n < 0 || n >= static_cast<int>(paints->ColorMat.size())) return nullptr;
    return paints->ColorMat[static_cast<size_t>(n)];
  };
  std::shared_ptr<Mesh> wheelMesh;
  if (g.wheelnum >= 0 && g.wheelnum < static_cast<int>(wheels->WheelMesh.size()))
    wheelMesh = wheels->WheelMesh[static_cast<size_t>(g.wheelnum)];

  if (GameObject* body = partOf(*car, "CarSuspBody"))
    body->transform().setLocalPosition({0, g.susplift, 0});
  for (int i = 0; i < 4; ++i) {
    if (GameObject* node = partOf(*car, kCamberNodes[i])) {
      glm::vec3 euler = node->transform().localEulerAngles();
      euler.z = g.susplift * kCamberDegPerLift * kCamberSign[i];
      node->transform().setLocalEulerAngles(euler);
    }
  }
  if (GameObject* body = partOf(*car, "CarColor"))
    if (auto* r = body->get<MeshRenderer>())
      if (MaterialPtr m = paint(g.carcolornum)) r->setSharedMaterial(0, m);

  const int wheelPaints[3] = {g.wheelcolornum1, g.wheelcolornum2, g.wheelcolornum3};
  for (const char* name : kWheelMeshes) {
    GameObject* wheel = partOf(*car, name);
    if (!wheel) continue;
    if (wheelMesh)
      if (auto* f = wheel->get<MeshFilter>()) f->mesh = wheelMesh;
    auto* r = wheel->get<MeshRenderer>();
    if (!r) continue;
    for (int k = 0; k < 3; ++k) {
      MaterialPtr m = paint(wheelPaints[k]);
      if (!m) continue;
      // Each wheel wears its own copies, so that tuning one slot never repaints the body.
      r->setSharedMaterial(kWheelPaintSlots[k], std::make_shared<Material>(*m));
    }
  }
}

void Game::update() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  GameState& w = gameState(e);
  setActive(ExitCarBut, g.carSpeed < kLeaveCarSpeed && !w.MissionPreStarted);
  switchDrivingOrWalking();
  showByPhase();
  if (GameObject* paint = e.find("CarColor")) {
    glm::vec3 p = paint->transform().position();
    p.y -= kMarkerDrop;
    for (const Ref<GameObject>& marker : {plcarIco, plcarIcoMap})
      if (GameObject* m = marker.get()) m->transform().setPosition(p);
  }
  if (w.missionPreStart == 3)
    if (MArrow* arrow = MArrowS.get()) arrow->DestZone = DestZoneEvent;
}

void Game::switchDrivingOrWalking() {
  MainGameState& g = mainGame(engine());
  GameObject* player = PlayerController.get();
  auto* controller = player ? player->get<CharacterController>() : nullptr;
  bool onFoot = g.CameraPlayer || !g.carTarget;
  setActive(plcarIco, onFoot);
  setActive(plcarIcoMap, onFoot);
  if (onFoot) {
    if (controller) controller->setEnabled(true);
    if (player) player->setActive(true);
    return;
  }
  if (player) player->setActive(false);
  if (controller) controller->setEnabled(false);
  if (GameObject* seat = engine().find("PlayerPos"))
    if (player)
      player->transform().setPositionAndRotation(seat->transform().position(),
                                                 seat->transform().rotation());
}

void Game::showByPhase() {
  MainGameState& g = mainGame(engine());
  GameState& w = gameState(engine());
  if (w.missionPreStart == 2) {
    setActive(DestZone1, true);
    if (MArrow* arrow = MArrowS.get()) arrow->DestZone = DestZone1;
  }
  if (w.missionPreStart >= 2) {
    setActive(ParkMisCars, false);
    setActive(EventsFold, false);
    g.onMission = true;
    return;
  }
  setActive(ParkMisCars, true);
  setActive(EventsFold, true);
  setActive(DestZone1, false);
  g.onMission = false;
  w.carhealth = 100;
}

void Game::bringBackPlayerCar() {
  GameState& w = gameState(engine());
  resetWorld();
  spownCar = w.PCar_debug;
  setActive(spownCar, true);
}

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
  if (GameObject* body = engine().find("MainCar"))
    if (GameObject* point = DZ1_spoint.get())
      body->transform().setPositionAndRotation(point->transform().position(),
                                               point->transform().rotation());
  g.carTarget = w.PCarTarget;
}

void Game::PlayerCarSpownAfterEvent() {
  if (GameObject* body = engine().find("MainCar"))
    if (GameObject* point = SpownPointEvent.get())
      body->transform().setPositionAndRotation(point->transform().position(),
                                               point->transform().rotation());
}

void Game::MCarSpown() {
  Engine& e = engine();
  GameState& w = gameState(e);
  const Template* t = templateFor(e, w.mission_carNum);
  if (!t) return;
  w.mSpownCar = e.instantiate(*t, w.MCarSpownPos, usableRotation(w.MCarSpownRot));
}

}  // namespace dd
