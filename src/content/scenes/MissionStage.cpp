/*
 * Puts the freshly built world into one chosen mission moment. missionTestScenes() wraps the world
 * scene once per moment and adds a MissionStage carrying that moment's name. Its update() counts
 * frames: the first runs setUp(), frame kWalkerFrame runs placeWalker(), and later ones work the
 * code device if the moment is about it. setUp() leaves a car in stageCar_ or a door in
 * stageDoor_, and placeWalker() acts on whichever is set.
 */
#include "content/scenes/MissionStage.h"

#include <glm/gtc/quaternion.hpp>

#include "content/scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "missions/MBut_key.h"
#include "missions/MDevice.h"
#include "missions/MGarageDoor.h"
#include "missions/MissionBegin.h"
#include "missions/Mission_MainCar.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "state/NoConnection.h"
#include "world/Game.h"
#include "world/onfoot/CarEnterBut.h"

namespace dd {

namespace {

constexpr int kDeviceSlotsTyped = 3;  // the device is shown with this many slots filled
constexpr float kDoorViewM = 6;       // the walker looks at the door from here

// Takes the first live mission car of the wanted kind in object order, or null. Numbers from 107
// up count as rare: with `rare` false, 106 matches and 107 does not.
Mission_MainCar* firstCar(Engine& e, bool rare) {
  for (auto& o : e.objects())
    if (auto* c = o->get<Mission_MainCar>(); c && !o->destroyed() && (c->mission_carNum >= 107) == rare) return c;
  return nullptr;
}

// The driven car this far behind `target`'s pose, facing the same way.
void parkBehind(Engine& e, const Transform& target, float metres, float sideM = 0) {
  // The offset runs along the target's own axes, so a negative distance puts the car in front: the
  // garage moment passes -12 and gets 12 m ahead of the door.
  if (GameObject* car = e.find("MainCar"))
    car->transform().setPositionAndRotation(target.position() - target.forward() * metres + target.right() * sideM +
                                                glm::vec3(0, 0.3f, 0),
                                            target.rotation());
}

// Goes through the exit button's own handler, so leaving the car here runs the same code as a
// click; without the button nothing happens.
void getOut(Engine& e) {
  if (GameObject* b = e.find("ExitCarBut"))
    if (auto* out = b->get<CarEnterBut>()) out->Click();
}

void walkerAt(Engine& e, const glm::vec3& p, float yawDeg) {
  if (GameObject* w = e.find("PlayerController"))
    w->transform().setPositionAndRotation(p + glm::vec3(0, 0.1f, 0), eulerToQuat({0, yawDeg, 0}));
}

}  // namespace

void MissionStage::setUp() {
  Engine& e = engine();
  if (GameObject* watch = e.find("NoConnection"))
    if (auto* n = watch->get<NoConnection>()) {
      n->offlineMissions = true;
      if (GameObject* message = n->nonetMessage.get()) message->setActive(false);
    }
  if (GameObject* cars = e.find("ParkMisCars"))
    if (GameObject* group = cars->findChild("MissionCarsOnline")) group->setActive(true);
  Mission_MainCar* car = firstCar(e, moment == "missions-rare");
  // The garage moment needs a mission car too, although it does not use it: with none found, no
  // moment is staged.
  if (!car) return;
  const Transform& pose = car->missionCarMainGroup->transform();
  if (moment == "missions-car" || moment == "missions-rare") {
    parkBehind(e, pose, 11, 1.2f);
  } else if (moment == "missions-device") {
    parkBehind(e, pose, 14);
    getOut(e);
    stageCar_ = car->missionCarMainGroup;
  } else if (moment == "missions-result") {
    // The shared state gets this car's values before the mission calls, which are handed nothing
    // but the engine. The spawn point is the car's own destination, raised by half a metre, so the
    // drive starts where it should end.
    GameState& w = gameState(e);
    w.mission_carNum = car->mission_carNum;
    w.missionCarMainGroup = car->missionCarMainGroup;
    w.missionCarBody = car->missionCarBody;
    w.mission_pos = car->mission_pos;
    w.MCarSpownPos = Game::destinationPosition(car->mission_pos) + glm::vec3(0, 0.5f, 0);
    // glm takes w first, so this is the identity rotation.
    w.MCarSpownRot = glm::quat(1, 0, 0, 0);
    mission::takeParkedCar(e);
    mission::beginDrive(e);  // the car stands in the zone: it arrives at once
  } else if (moment == "missions-garage") {
    // Stops at the first door of the open type; the others are left alone.
    for (auto& o : e.objects())
      if (auto* door = o->get<MGarageDoor>(); door && door->g_door_type == MGarageDoor::kOpenDoor) {
        parkBehind(e, o->transform(), -12);
        getOut(e);
        stageDoor_ = o.get();
        break;
      }
  }
}

// Does at most one thing per frame: shows the device, presses a key or releases it. The press and
// its release fall in different frames, with pressedDigit_ holding the digit in between (-1 when
// no key is down). typedSlots_ goes up on the release.
void MissionStage::stepDevice() {
  Engine& e = engine();
  GameObject* deviceObject = nullptr;
  if (GameObject* canvas = e.find("MISSIONGUI")) deviceObject = canvas->findChild("CodeDevice");
  if (!deviceObject) return;
  if (!deviceObject->activeSelf()) {
    // Shown only while nothing has been typed, so a device that closes after the first digit is
    // not opened again.
    if (e.find("MissionStartOffer") && typedSlots_ == 0) deviceObject->setActive(true);
    return;
  }
  // Types the right digit whenever the next slot glows, as a sharp player would.
  MDevice* device = deviceObject->get<MDevice>();
  if (pressedDigit_ >= 0) {
    for (MBut_key* key : deviceObject->getAllInChildren<MBut_key>())
      if (key->numButton == pressedDigit_) key->release();
    pressedDigit_ = -1;
    ++typedSlots_;
    return;
  }
  if (typedSlots_ >= kDeviceSlotsTyped || device->t1 < MDevice::kIntroEnd) return;
  // The count of typed slots is also the index of the next one: after one digit, num[1] is
  // awaited. The running value is cut to a whole number before comparing, so 4.7 counts as 4.
  int secret = device->num[size_t(typedSlots_)];
  if (int(device->d1) != secret) return;
  for (MBut_key* key : deviceObject->getAllInChildren<MBut_key>())
    if (key->numButton == secret) key->press();
  pressedDigit_ = secret;
}

// A few frames after getting out, the walker is carried to where the moment is.
void MissionStage::placeWalker() {
  Engine& e = engine();
  if (GameObject* car = stageCar_.get()) {
    const Transform& pose = car->transform();
    // Stands beside the car, 2.6 m to its right and 1 m back, turned 60 degrees off its heading: a
    // car at yaw 90 gives a walker at yaw 30.
    walkerAt(e, pose.position() + pose.right() * 2.6f - pose.forward() * 1.0f, quatToEuler(pose.rotation()).y - 60);
  }
  if (GameObject* o = stageDoor_.get()) {
    const Transform& t = o->transform();
    // In front of the door, with half a turn added to its yaw so that the walker looks back at it.
    // The door is told to open only once he stands there.
    walkerAt(e, t.position() + t.forward() * kDoorViewM, quatToEuler(t.rotation()).y + 180);
    if (auto* door = o->get<MGarageDoor>()) door->OpenDoorBut();
  }
}

void MissionStage::update() {
  ++frame_;
  if (frame_ == 1) setUp();
  if (frame_ == kWalkerFrame) placeWalker();
  if (frame_ <= kWalkerFrame) return;
  if (moment == "missions-device") stepDevice();
}

std::vector<SceneDef> missionTestScenes() {
  std::vector<SceneDef> out;
  for (const char* moment : {"missions-car", "missions-rare", "missions-device", "missions-result", "missions-garage"}) {
    SceneDef def = worldScene();
    def.name = moment;
    // The world's own build is copied out before def.build is replaced, because the new one calls
    // it first. The name becomes a string the closure owns.
    auto build = def.build;
    std::string name = moment;
    def.build = [build, name](Engine& e, std::any& data) {
      build(e, data);
      e.create("MissionStage").add<MissionStage>().moment = name;
    };
    out.push_back(std::move(def));
  }
  return out;
}

}  // namespace dd
