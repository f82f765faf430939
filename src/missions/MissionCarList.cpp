/*
 * Spawns a mission car from a template list at a given spot. Both checks come before instantiate,
 * so a refused spot leaves no half-set car behind, only a log line and a null result.
 */
#include "missions/MissionCarList.h"

#include <string>

#include "missions/MCarParkNum.h"
#include "state/GameConstants.h"

namespace dd {

GameObject* MissionCarList::place(const std::vector<Template>& list, int index,
                                  const Transform& spot, int parkNum) {
  Engine& e = engine();
  // The range tests come first so that a bad index never reaches the list.
  bool known = index >= 0 && index < static_cast<int>(list.size()) &&
               static_cast<bool>(list[static_cast<size_t>(index)]);
  if (!known) {
    e.log().warn("missions", "no mission car template " + std::to_string(index) + "; spot left empty");
    return nullptr;
  }
  if (parkNum < 0 || parkNum >= kMissionPlaces) {
    e.log().warn("missions", "park number " + std::to_string(parkNum) + " has no time limit; spot left empty");
    return nullptr;
  }
  GameObject& car = e.instantiate(list[static_cast<size_t>(index)], spot.position(), spot.rotation());
  if (GameObject* parent = SpownedCars.get()) car.setParent(parent, true);
  // MTriggerStart later copies this number into the world state, where beginDrive looks up the
  // time limit.
  if (auto* park = car.get<MCarParkNum>()) park->ParkMNum = parkNum;
  return &car;
}

}  // namespace dd
