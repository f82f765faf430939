/*
 * Fills one spot from the list's MissionCarSpown by RandCarPlace, or does nothing without a list.
 */
#include "engine/core/GameObject.h"
#include "missions/MissionCarNode.h"

#include "missions/MissionCarList.h"

namespace dd {

void MissionCarNode::start() {
  if (dd::MissionCarList* list = MissionCarList.get())
    SponTrafCar = list->place(list->MissionCarSpown, RandCarPlace, transform(), ParkMNum);
}

}  // namespace dd
