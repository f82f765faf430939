/*
 * Offers the walker the open button or a refusal on entering a door's trigger, and clears both on
 * leaving. The button is bound to this door before it shows; its click returns through
 * MOpenGarageBut to OpenDoorBut, which sets g_door_opened and so ends further offers.
 */
#include "missions/MGarageDoor.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "missions/MOpenGarageBut.h"
#include "state/MainGameState.h"
#include "world/Show.h"

namespace dd {

namespace {
constexpr const char* kWalker = "PLAYER";
constexpr const char* kDetector = "CarDetector";
}  // namespace

bool MGarageDoor::opensFor(int doorType, float playerLevel) {
  // A type 0 door refuses level 14 and opens at 15; type 1 ignores the level, and type 2 fails
  // both tests.
  return (playerLevel >= kOpenLevel && doorType == kLevelDoor) || doorType == kOpenDoor;
}

void MGarageDoor::start() {
  show(MapcarIco1, false);
  show(MapcarIco2, false);
}

void MGarageDoor::onTriggerEnter(Collider& other) {
  const std::string& name = other.gameObject().name();
  if (name == kWalker && !g_door_opened) {
    if (GameObject* button = gdoor_openbut.get())
      if (auto* bind = button->get<MOpenGarageBut>()) bind->GarageDoor = gameObject();
    bool opens = opensFor(g_door_type, mainGame(engine()).pl_lvl);
    show(opens ? gdoor_openbut : gdoor_error2_t, true);
  }
  if (name == kDetector && g_door_type == kLevelDoor) {
    show(MapcarIco1, true);
    show(MapcarIco2, true);
  }
}

void MGarageDoor::onTriggerExit(Collider& other) {
  const std::string& name = other.gameObject().name();
  if (name == kWalker) {
    show(gdoor_openbut, false);
    show(gdoor_error_t, false);
    show(gdoor_error2_t, false);
  }
  // No type check is needed: start has already hidden the markers, and only type 0 doors show
  // them.
  if (name == kDetector) {
    show(MapcarIco1, false);
    show(MapcarIco2, false);
  }
}

void MGarageDoor::OpenDoorBut() {
  if (Animation* a = g_door_anim.get()) a->play();
  if (AudioSource* s = gdoorPlay.get()) s->play();
  g_door_opened = true;
  show(gdoor_openbut, false);
}

}  // namespace dd
