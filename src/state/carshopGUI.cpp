/*
 * Answers which car numbers can be built or are unlocked, and keeps at most one car model on show
 * through spowncarShop. Showing a car removes the previous one first, then checks the picked
 * number, builds the template and remembers the result for the next removal.
 */
#include "state/carshopGUI.h"

#include "state/GarageState.h"

namespace dd {

bool carshopGUI::hasTemplate(int number) const {
  return number >= 0 && number < static_cast<int>(CarShopList.size()) &&
         static_cast<bool>(CarShopList[static_cast<size_t>(number)]);
}

// Just the value 1 counts as unlocked; the range test comes first so that the index is valid.
bool carshopGUI::unlocked(int number) const {
  return number >= 0 && number < static_cast<int>(CarsOpened.size()) &&
         CarsOpened[static_cast<size_t>(number)] == 1;
}

void carshopGUI::spownCar() {
  // Removal comes before the check, so picking a number without a template leaves the shop empty
  // instead of showing the old car.
  deletecarShop();
  if (!hasTemplate(numCar)) {
    engine().log().warn("shop", "car " + std::to_string(numCar) + " has no model; nothing shown");
    return;
  }
  GameObject& car = engine().instantiate(CarShopList[static_cast<size_t>(numCar)],
                                         transform().position(), transform().rotation());
  standForShow(car);
  // The car is built at this object's place and then moved to the origin; {1, 0, 0, 0} is the
  // identity rotation, w first.
  car.transform().setPositionAndRotation({0, 0, 0}, {1, 0, 0, 0});
  spowncarShop = Ref<GameObject>(&car);
}

void carshopGUI::deletecarShop() {
  if (GameObject* car = spowncarShop.get()) engine().destroy(*car);
  // Cleared even when the car was already gone, so no stale reference stays behind.
  spowncarShop = {};
}

}  // namespace dd
