/*
 * Passes a click on to the MGarageDoor of the bound object; without one, nothing happens.
 */
#include "missions/MOpenGarageBut.h"

#include "engine/core/GameObject.h"
#include "missions/MGarageDoor.h"

namespace dd {

void MOpenGarageBut::onPointerClick(const PointerEventData&) { Click(); }

void MOpenGarageBut::Click() {
  if (GameObject* door = GarageDoor.get())
    if (auto* d = door->get<MGarageDoor>()) d->OpenDoorBut();
}

}  // namespace dd
