#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class MBoxRevard;
class MGarageDoor;

// The threshold of a garage: the first time the walking player stands in it with the door
// rolled up, the reward box opens. One box for all the garages of a world: it grants once.
class GarageRoom : public Behaviour {
 public:
  Ref<MGarageDoor> door;
  Ref<MBoxRevard> box;
  std::shared_ptr<bool> boxGiven;  // shared by every garage of the scene
  void onTriggerStay(Collider& other) override;
};

// Behind a door (at its object, facing out): the lit room the door rolls up onto and the
// threshold trigger with GarageRoom.
void buildGarageRoom(Engine& engine, GameObject& doorObject, float widthM, float heightM, MGarageDoor& door,
                     MBoxRevard& box, std::shared_ptr<bool> boxGiven);

}  // namespace dd
