/*
 * Asks the shop once, at start, whether listCarNum is unlocked; a later unlock does not light the
 * line.
 */
#include "menus/MCarList.h"

#include "menus/MainGameParts.h"
#include "state/carshopGUI.h"

namespace dd {

void MCarList::start() {
  CarListCS = onMainGame<carshopGUI>(engine());
  if (carshopGUI* shop = CarListCS.get(); shop && shop->unlocked(listCarNum))
    if (GameObject* line = listLine.get()) line->setActive(true);
}

}  // namespace dd
