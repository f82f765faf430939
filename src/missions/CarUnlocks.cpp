/*
 * Reads and writes the car unlock list held by carshopGUI on "MainGame", indexed directly by car
 * number. Numbers outside the allowed range are logged and refused.
 */
#include "missions/CarUnlocks.h"

#include <string>

#include "engine/core/Engine.h"
#include "state/carshopGUI.h"

namespace dd::unlocks {

namespace {

carshopGUI* shop(Engine& e) {
  GameObject* holder = e.find("MainGame");
  return holder ? holder->get<carshopGUI>() : nullptr;
}

bool valid(Engine& e, int carNumber) {
  if (carNumber >= kFirstCar && carNumber < kCarNumberEnd) return true;
  e.log().warn("missions", "car number " + std::to_string(carNumber) + " has no unlock entry");
  return false;
}

}  // namespace

int entry(Engine& e, int carNumber) {
  carshopGUI* s = shop(e);
  if (!s) {
    e.log().warn("missions", "no unlock list on \"MainGame\"");
    return -1;
  }
  if (!valid(e, carNumber)) return -1;
  auto n = static_cast<size_t>(carNumber);
  // A list too short for a valid car counts as locked, 0; -1 is kept for a missing list or a bad
  // number.
  return n < s->CarsOpened.size() ? s->CarsOpened[n] : 0;
}

bool opened(Engine& e, int carNumber) { return entry(e, carNumber) == 1; }

bool open(Engine& e, int carNumber) {
  carshopGUI* s = shop(e);
  if (!s || !valid(e, carNumber)) return false;
  auto n = static_cast<size_t>(carNumber);
  // Grows the list just far enough: with 3 entries, opening a valid car 5 makes it 6 long, and
  // entries 3 and 4 stay locked.
  if (n >= s->CarsOpened.size()) s->CarsOpened.resize(n + 1, 0);
  s->CarsOpened[n] = 1;
  return true;
}

}  // namespace dd::unlocks
