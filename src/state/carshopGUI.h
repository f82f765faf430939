#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "state/GameConstants.h"

namespace dd {

// The car catalogue and the unlock list, on "MainGame". Car numbers index both lists.
// The content replaces CarShopList with the real templates (car 155 included). It also
// shows the car picked in the shop.
// The content replaces CarShopList with the real templates (the starter car included); the shop's
// behaviour is the garage menu's.
class carshopGUI : public Behaviour {
 public:
  static constexpr int kShopListSize = 100;      // empty entries until the content fills it
  static constexpr int kFirstOnSale = 100;       // cars 100..106 are on sale from the start
  static constexpr int kLastOnSale = 106;

  std::vector<Template> CarShopList = std::vector<Template>(kShopListSize);
  // 1 = unlocked (the shop offers it), anything else locked. Entries only go from 0 to 1.
  std::vector<int> CarsOpened = startingUnlocks();
  Ref<GameObject> spowncarShop;  // the car model shown in the shop
  int numCar = 0;                // the car picked in the shop

  static std::vector<int> startingUnlocks() {
    std::vector<int> unlocks(kShopCarSlots, 0);
    for (int car = kFirstOnSale; car <= kLastOnSale; ++car) unlocks[car] = 1;
    return unlocks;
  }

  // Whether car `number` has a template to build.
  bool hasTemplate(int number) const;
  // 1 when car `number` is unlocked; a number the list does not reach reads locked.
  bool unlocked(int number) const;

  // Shows car numCar in the shop at the world origin, undressed as the template comes. A
  // car shown before goes first, so that two picks never leave two cars standing.
  void spownCar();
  void deletecarShop();
};

}  // namespace dd
