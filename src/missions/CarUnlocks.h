#pragma once
#include "state/GameConstants.h"

namespace dd {

class Engine;

// The unlock list CarsOpened on "MainGame", read and written the safe way: a save may hold a
// list shorter than the car numbers in use. Past its end a car reads locked (0); an unlock
// grows the list. A number no car can have logs one tagged line and changes nothing.
namespace unlocks {

inline constexpr int kFirstCar = 0;
inline constexpr int kCarNumberEnd = kShopCarSlots;  // unlockable car numbers are below this

// The entry for a car: 1 unlocked, 0 locked (also past the end), -1 for a bad number or no
// list (logged).
int entry(Engine& engine, int carNumber);
bool opened(Engine& engine, int carNumber);
// Sets the entry to 1, growing the list when needed. False (logged) for a bad number.
bool open(Engine& engine, int carNumber);

}  // namespace unlocks
}  // namespace dd
