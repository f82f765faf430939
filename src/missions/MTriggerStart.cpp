#include "missions/MTriggerStart.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "missions/MCarParkNum.h"
#include "missions/Mission_MainCar.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "state/NoConnection.h"
#include "world/Show.h"
#include "world/hud/GameGUI.h"

namespace dd {

namespace {

constexpr const char* kWalker = "PLAYER";

Ref<GameObject>* startButton(Engine& e) {
  GameObject* o = e.find("GAMEGUI");
  GameGUI* gui = o ? o->get<GameGUI>() : nullptr;
  return gui ? &gui->but_carin : nullptr;
}

}  // namespace

void MTriggerStart::onTriggerStay(Collider& other) {
  if (other.gameObject().name() != kWalker) return;
  Engine& e = engine();
  GameObject* body = mainCar.get();
  Mission_MainCar* car = body ? body->get<Mission_MainCar>() : nullptr;
  if (!car) return;
  GameState& w = gameState(e);
  w.mission_carNum = car->mission_carNum;
  w.missionCarMainGroup = car->missionCarMainGroup;
  w.missionCarBody = car->missionCarBody;
  w.missionCarType = car->mission_type;
  w.mission_pos = car->mission_pos;
  w.MCarSpownPos = transform().position();
  w.MCarSpownRot = transform().rotation();
  if (GameObject* root = mainCar_parent.get())
    if (auto* park = root->get<MCarParkNum>()) w.ParkMnum = park->ParkMNum;
  MissionCarPresence& presence = e.shared<MissionCarPresence>();
  presence.playerAtCarUntil = e.time().time() + kPresenceHoldS;
  // The code device keeps the offer down while it is open (it hides it every frame): shown
  // here between, it would take the device's key presses under it.
  if (Ref<GameObject>* button = startButton(e))
    show(*button, mainGame(e).carSpeed < kStillSpeed && !car->destroyed && !presence.deviceOpen);
}

void MTriggerStart::onTriggerExit(Collider& other) {
  if (other.gameObject().name() != kWalker) return;
  // The key start parks the walker and removes this car in the frame of the press: the
  // running start sequence lives on the button, which must stay up until it ends.
  if (gameState(engine()).MissionPreStarted) return;
  if (Ref<GameObject>* button = startButton(engine())) show(*button, false);
}

}  // namespace dd
