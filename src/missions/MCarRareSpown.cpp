#include "engine/core/GameObject.h"
#include "missions/MCarRareSpown.h"

#include "missions/CarUnlocks.h"
#include "missions/MissionCarList.h"

namespace dd {

void MCarRareSpown::start() {
  // Any entry but a plain 0 leaves the spot empty, a bad car number too.
  if (unlocks::entry(engine(), RareNumCarSpown) != 0) return;
  if (MissionCarList* list = rarecarlist.get())
    mSpownCar = list->place(list->MissionRareCarSpown, RareNumCarSpown, transform(), ParkMNum);
}

}  // namespace dd
