/*
 * Refills the shop's three bars from carBars whenever the menu's picked car number changes.
 */
#include "content/garage/ShopCarStats.h"

#include "content/garage/ShopCars.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "menus/mainGUI.h"

namespace dd {

void ShopCarStats::update() {
  GameObject* holder = engine().find("MAINMENU");
  auto* menu = holder ? holder->get<mainGUI>() : nullptr;
  // shown_ stays untouched without a menu, so the bars are still filled once one appears.
  if (!menu || menu->numBuyCar == shown_) return;
  shown_ = menu->numBuyCar;
  const CarBars b = carBars(shown_);
  const float values[3] = {b.topSpeed, b.acceleration, b.grip};
  for (size_t i = 0; i < bars.size(); ++i)
    if (Image* bar = bars[i].get()) bar->fillAmount = values[i];
}

}  // namespace dd
